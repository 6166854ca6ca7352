#!/usr/bin/env bash
# Takes a screenshot of every screen: runs each tests/scripts/shots/*.script in the real window
# (offscreen video, dummy audio) from an empty data folder, writing <screen>.png into OUT_DIR
# (default build/screenshots). Builds the release binary first unless SLIMETOY is set.
#   scripts/screenshots.sh [OUT_DIR] [SCREEN...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/screenshots}"
shift || true
if [[ -z "${SLIMETOY:-}" ]]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target slimetoy >/dev/null)
  SLIMETOY="$root/build/release/app/slimetoy"
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
screens=("$@")
if [[ ${#screens[@]} -eq 0 ]]; then
  for f in "$root"/tests/scripts/shots/*.script; do screens+=("$(basename "$f" .script)"); done
fi
failed=0
for s in "${screens[@]}"; do
  data="$(mktemp -d)"
  # Screenshot paths in the scripts are relative: they land in the current folder.
  if (cd "$out" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$SLIMETOY" --seed 1 --data-dir "$data" \
        --script "$root/tests/scripts/shots/$s.script" >"$out/$s.log" 2>&1); then
    echo "$s: $out/$s.png"
    rm -f "$out/$s.log"
  else
    echo "$s: FAILED (see $out/$s.log)" >&2
    failed=1
  fi
  rm -rf "$data"
done
exit $failed
