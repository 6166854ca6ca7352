#!/usr/bin/env bash
# The browser build (Debian 12): sets up what is missing, builds the libraries for wasm once,
# builds the game and serves it.
#
#   scripts/web.sh                 everything below, then serves on http://127.0.0.1:8080/
#   scripts/web.sh setup           packages (emscripten, chromium, ...) and the source list
#   scripts/web.sh build           setup, the wasm libraries (build/web-deps, kept between
#                                  runs) and the game (build/web/site)
#   scripts/web.sh serve [ARGS]    scripts/serve_web.py ARGS (--bind, --port, --cert, --key)
#
# The source packages come through a deb-src list of our own,
# /etc/apt/sources.list.d/slimetoy-src.sources, made from the archives apt already uses.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten chromium dpkg-dev tcl cmake ninja-build python3 fonts-dejavu-core
  libstb-dev nlohmann-json3-dev libcli11-dev)
SOURCE_LIST=/etc/apt/sources.list.d/slimetoy-src.sources
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's node tools find acorn there

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "web: run as root or install sudo (needed for: $*)" >&2
    exit 1
  fi
}

# The deb-src twin of every deb archive in apt's own lists (deb822 .sources files and
# one-line .list files), so `apt-get source` finds the same versions apt installs.
source_list() {
  python3 - "$@" <<'EOF'
import glob, re, sys
out = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path.endswith("/slimetoy-src.sources"):
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read().strip()):
        lines = [l for l in stanza.splitlines() if l.strip() and not l.lstrip().startswith("#")]
        fields = dict(l.split(":", 1) for l in lines if ":" in l and not l.startswith(" "))
        if "deb" not in fields.get("Types", "").split() or fields.get("Enabled", "yes").strip() == "no":
            continue
        out.append("\n".join("Types: deb-src" if l.startswith("Types:") else l for l in lines))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)", line)
        if m:
            opts = m.group(1) or ""
            signed = re.search(r"signed-by=(\S+?)[\s\]]", opts)
            stanza = "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s" % (m.group(2), m.group(3), m.group(4).strip())
            if signed:
                stanza += "\nSigned-By: %s" % signed.group(1)
            out.append(stanza)
print("# Source packages for slimetoy's browser build (scripts/web.sh): the deb-src twins of\n"
      "# the archives configured for apt.\n\n" + "\n\n".join(out))
EOF
}

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local update=0
  if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null | head -1)" ]; then
    local list
    list=$(source_list)
    echo "web: adding $SOURCE_LIST (deb-src for the configured archives)"
    printf '%s\n' "$list" | as_root tee "$SOURCE_LIST" >/dev/null
    update=1
  fi
  if [ ${#missing[@]} -gt 0 ] || [ $update -eq 1 ]; then
    as_root apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "web: all packages present"
  fi
}

build() {
  setup
  jobs=${SLIME_WEB_JOBS:-$(nproc)}
  SLIME_WEB_JOBS=$jobs scripts/web/build_deps.sh build/web-deps
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$jobs"
  local wasm=build/web/site/index.wasm
  echo "web: built build/web/site (wasm $(($(stat -c %s $wasm) / 1024)) KiB," \
    "$(($(gzip -9 -c $wasm | wc -c) / 1024)) KiB gzipped)"
}

serve() {
  exec python3 scripts/serve_web.py "$@"
}

case "${1:-all}" in
  setup) setup ;;
  build) build ;;
  serve) shift; serve "$@" ;;
  all) build; serve ;;
  *)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
