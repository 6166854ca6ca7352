#!/usr/bin/env bash
# Takes a screenshot of every screen and state at the four window sizes the game is made for:
# runs each tests/scripts/shots/*.script in the real window (offscreen video, dummy audio) from
# an empty data folder at 540x1110, 1080x2220, 1280x720 and 1920x1080, writing
# <shot>_<size>.png into OUT_DIR (default build/screenshots), and an index.html there that
# shows them all on one page, a row per shot. Builds the release binary first unless SLIMETOY
# is set.
#   scripts/screenshots.sh [OUT_DIR] [SCREEN...]
#   SLIME_SHOT_SIZES="540x1110 1280x720" scripts/screenshots.sh    (other sizes)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/screenshots}"
shift || true
if [[ -z "${SLIMETOY:-}" ]]; then
  (cd "$root" && scripts/setup.sh >/dev/null && cmake --preset release >/dev/null &&
    cmake --build --preset release --target slimetoy >/dev/null)
  SLIMETOY="$root/build/release/app/slimetoy"
fi
# The runs start in folders of their own: a path given relative to here must still find it.
SLIMETOY="$(realpath "$SLIMETOY")"
read -r -a sizes <<<"${SLIME_SHOT_SIZES:-540x1110 1080x2220 1280x720 1920x1080}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
screens=("$@")
if [[ ${#screens[@]} -eq 0 ]]; then
  for f in "$root"/tests/scripts/shots/*.script; do screens+=("$(basename "$f" .script)"); done
fi
failed=0
for s in "${screens[@]}"; do
  for size in "${sizes[@]}"; do
    data="$(mktemp -d)"
    work="$(mktemp -d)"
    # Screenshot paths in the scripts are relative: they land in the run's own folder, and are
    # renamed after the size.
    if (cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$SLIMETOY" --seed 1 --size "$size" \
          --data-dir "$data" --script "$root/tests/scripts/shots/$s.script" >"$out/${s}_$size.log" 2>&1); then
      for png in "$work"/*.png; do
        [[ -e "$png" ]] || continue
        mv "$png" "$out/$(basename "$png" .png)_$size.png"
      done
      rm -f "$out/${s}_$size.log"
      echo "$s at $size: done"
    else
      echo "$s at $size: FAILED (see $out/${s}_$size.log)" >&2
      failed=1
    fi
    rm -rf "$data" "$work"
  done
done

# One page with every picture: a row per shot, its sizes side by side, all at one height.
{
  echo '<!doctype html><meta charset="utf-8"><title>slimetoy screenshots</title>'
  echo '<style>body{font:14px sans-serif;background:#eee}div{margin:12px 0}img{height:360px;margin-right:8px;'
  echo 'border:1px solid #999;vertical-align:top}</style>'
  for png in "$out"/*_"${sizes[0]}".png; do
    [[ -e "$png" ]] || continue
    shot="$(basename "$png" "_${sizes[0]}.png")"
    echo "<div><b>$shot</b><br>"
    for size in "${sizes[@]}"; do
      [[ -e "$out/${shot}_$size.png" ]] && echo "<img src=\"${shot}_$size.png\" title=\"$shot at $size\">"
    done
    echo "</div>"
  done
} >"$out/index.html"
echo "all shots: $out/index.html"
exit $failed
