#!/usr/bin/env bash
# Sets up, builds and starts slimetoy in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target slimetoy
exec build/release/app/slimetoy "$@"
