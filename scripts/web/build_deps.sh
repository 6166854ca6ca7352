#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_mixer, SDL2_ttf, FreeType, Box2D,
# SQLite, libjpeg-turbo, stb) for WebAssembly from Debian's source packages, into a cache
# folder in the build tree:
#
#   build/web-deps/src/       unpacked source packages (apt-get source)
#   build/web-deps/work/      one build folder per library
#   build/web-deps/prefix/    headers and static libraries (platform/backend/web/libraries.cmake)
#   build/web-deps/stamps/    one file per library: what it was built from and with which flags
#
# A library is rebuilt only when its source package version, the flags below or its own build
# options change, so a second run takes a few seconds. Needs the deb-src list that scripts/web.sh adds.
#   usage: scripts/web/build_deps.sh [BUILD_DIR]     (default: build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
deps=${1:-$root/build/web-deps}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
src=$deps/src work=$deps/work prefix=$deps/prefix stamps=$deps/stamps
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib" "$stamps"
jobs=${SLIME_WEB_JOBS:-$(nproc)}

# Every object of a threaded wasm program must be built with -pthread (shared memory).
# -Oz: the libraries are not where the frame's time goes; size is what they cost. (Debian's
# emscripten comes with its system libraries prebuilt, in a cache it keeps read-only.)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's node tools find acorn there
flags="-pthread"
opt="-Oz -DNDEBUG"

# Prints the version apt would fetch for a source package.
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# fetch PACKAGE: unpacks the source package (Debian's patches applied) and prints its folder.
fetch() {
  local pkg=$1 version dir
  version=$(source_version "$pkg")
  if [ -z "$version" ]; then
    echo "web deps: no source package $pkg; is the deb-src list in place (scripts/web.sh setup)?" >&2
    exit 1
  fi
  dir=$src/$pkg-$version
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/$pkg.tmp"
    mkdir -p "$src/$pkg.tmp"
    (cd "$src/$pkg.tmp" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1) || {
      echo "web deps: apt-get source $pkg=$version failed" >&2
      exit 1
    }
    local unpacked
    unpacked=$(find "$src/$pkg.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$unpacked" "$dir"
    rm -rf "$src/$pkg.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

step() {
  echo "web deps: $1"
}

# needed NAME KEY: true when NAME must be (re)built for KEY.
needed() {
  [ "$(cat "$stamps/$1" 2>/dev/null)" != "$2" ]
}
done_with() {
  echo "$2" >"$stamps/$1"
}

# cmake_lib NAME SOURCE_DIR [CMAKE ARGS...]: configures, builds and installs one library,
# unless it was built from the same source with the same options before.
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  local key="$(basename "$dir") $flags $opt $*"
  needed "$name" "$key" || return 0
  step "$name ($(basename "$dir"))"
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS_RELEASE="$opt" \
    -DCMAKE_CXX_FLAGS_RELEASE="$opt" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; echo "web deps: configuring $name failed ($work/$name.log)" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; echo "web deps: building $name failed ($work/$name.log)" >&2; exit 1; }
  done_with "$name" "$key"
}

# The sources first (quick), then the builds: SDL2's configuration is long and mostly one
# process, so the libraries that do not need it build beside it; SDL2_ttf and SDL2_mixer
# follow both.
src_sdl2=$(fetch libsdl2)
src_freetype=$(fetch freetype)
src_ttf=$(fetch libsdl2-ttf)
src_mixer=$(fetch libsdl2-mixer)
src_box2d=$(fetch box2d)
src_jpeg=$(fetch libjpeg-turbo)
src_sqlite=$(fetch sqlite3)

build_sdl2() {
  # --- SDL2: video (WebGL through its EGL layer), events, touch, audio (Web Audio), timers.
  cmake_lib sdl2 "$src_sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
    -DSDL_THREADS=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_RENDER=OFF -DSDL_MISC=OFF
}

build_others() {
  # --- FreeType for SDL2_ttf: no compressed fonts, no PNG glyphs, no shaping library.
  cmake_lib freetype "$src_freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  # --- Box2D (2D physics of the mini-games).
  cmake_lib box2d "$src_box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

  # --- libjpeg-turbo: no SIMD for wasm; SIZE_T is 4 on wasm32 (its CMake cannot work that out
  # when cross-compiling).
  cmake_lib libjpeg-turbo "$src_jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF -DSIZE_T=4 -DCMAKE_INSTALL_LIBDIR="$prefix/lib"

  # --- SQLite: the source package holds the full tree; its build makes the one-file
  # amalgamation with native tools (tclsh, cc), which is then compiled for wasm.
  dir=$src_sqlite
  sqlite_defines="-DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0"
  key="$(basename "$dir") $flags $opt $sqlite_defines"
  if needed sqlite "$key"; then
    step "SQLite ($(basename "$dir"))"
    rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
    (cd "$work/sqlite" && "$dir/configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
      make sqlite3.c >>"$work/sqlite.log" 2>&1) ||
      { tail -30 "$work/sqlite.log"; echo "web deps: making sqlite3.c failed" >&2; exit 1; }
    # No loadable extensions (no dlopen in a browser); threads as the game uses them.
    # shellcheck disable=SC2086
    emcc $flags $opt $sqlite_defines -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
    cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"
    done_with sqlite "$key"
  fi

  # --- stb: image decoding (downloaded icons) and PNG writing (screenshots). Debian ships it as
  # a native library; for wasm its headers are compiled here once.
  stb_version=$(dpkg-query -W -f='${Version}' libstb-dev 2>/dev/null || echo none)
  key="stb $stb_version $flags $opt"
  if needed stb "$key"; then
    step "stb ($stb_version)"
    mkdir -p "$work/stb" "$prefix/include/stb"
    cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
    printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image.h"\n#include "stb_image_write.h"\n' \
      >"$work/stb/stb.c"
    emcc $flags $opt -I"$prefix/include/stb" -c "$work/stb/stb.c" -o "$work/stb/stb.o"
    emar rcs "$prefix/lib/libstb.a" "$work/stb/stb.o"
    done_with stb "$key"
  fi
}

build_sdl2 &
sdl2_job=$!
build_others
wait $sdl2_job || exit 1

cmake_lib sdl2_ttf "$src_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

# --- SDL2_mixer: the game mixes raw PCM it makes itself, so no decoder is built in.
cmake_lib sdl2_mixer "$src_mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS="" -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF

# --- Header-only libraries: the system's copies, seen through the prefix only (the rest of
# /usr/include must not leak into a wasm build).
for h in nlohmann CLI; do
  [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
done

echo "web deps: ready in $prefix"
