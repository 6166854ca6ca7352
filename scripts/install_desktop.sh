#!/usr/bin/env bash
# Puts slimetoy in the desktop's application menu for this user: the desktop file (starting
# this checkout's release build) and the icon the build painted. Sets up and builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target slimetoy slimetoy_icon_png
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
icons="${XDG_DATA_HOME:-$HOME/.local/share}/icons/hicolor/256x256/apps"
mkdir -p "$apps" "$icons"
cp build/release/packaging/slimetoy.png "$icons/slimetoy.png"
sed "s|^Exec=slimetoy|Exec=$root/build/release/app/slimetoy|" packaging/slimetoy.desktop >"$apps/slimetoy.desktop"
command -v update-desktop-database >/dev/null && update-desktop-database "$apps" || true
echo "slimetoy is in the application menu ($apps/slimetoy.desktop)"
