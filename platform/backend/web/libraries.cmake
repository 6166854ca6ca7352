# The browser build's libraries: the wasm builds that scripts/web/build_deps.sh leaves in
# SLIME_WEB_DEPS, offered under the same target names the desktop build finds on the system,
# so the rest of the CMake files stay as they are. Included by the top CMakeLists.txt when the
# compiler is emscripten.
set(SLIME_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The wasm libraries (scripts/web/build_deps.sh)")
if(NOT EXISTS "${SLIME_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${SLIME_WEB_DEPS}: run scripts/web.sh build (or scripts/web/build_deps.sh)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SLIME_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SLIME_WEB_DEPS}")

# Every object of a program with threads shares one memory, so everything is built with
# -pthread; exceptions are on (the game catches a few, and a throw must not abort the page);
# tail calls let one coroutine hand over to the next without growing the stack. Only those:
# clang 14 also turns ordinary calls into wasm tail calls, and one that passes a struct by
# value hands the callee a copy in the frame the tail call has just freed (a slime's colour
# arrived as red with no green or blue), so ordinary calls stay calls.
add_compile_options(-pthread -fexceptions -mtail-call -fno-optimize-sibling-calls)
# clang 14 takes the coroutine names from libc++ 13's std::experimental (platform/compat) and
# says that its successor will not: this toolchain is fixed, so the note is noise.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The deformer's kernels choose their x86 (AVX2) path at compile time; elsewhere the scalar
# path runs, and the path arguments and the x86 state the x86 path would use go unused.
set_source_files_properties(play/deform_kernels.cpp PROPERTIES COMPILE_OPTIONS
  "-Wno-unused-parameter;-Wno-unused-private-field;-Wno-unused-function")
add_link_options(-pthread -fexceptions -mtail-call)
# The toolchain's gaps in the standard library (platform/compat/README.md).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/compat/include")

function(slime_web_static_library target lib include)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SLIME_WEB_DEPS}/lib/${lib}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${include}")
endfunction()

find_package(Threads REQUIRED)
slime_web_static_library(SQLite::SQLite3 libsqlite3.a "${SLIME_WEB_DEPS}/include")
slime_web_static_library(libjpeg-turbo::turbojpeg libturbojpeg.a "${SLIME_WEB_DEPS}/include")
slime_web_static_library(PkgConfig::STB libstb.a "${SLIME_WEB_DEPS}/include/stb")
find_package(box2d REQUIRED CONFIG)
# Header-only libraries: the prefix holds links to the system's copies, so no other system
# header can reach a wasm build.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SLIME_WEB_DEPS}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SLIME_WEB_DEPS}/include")

# SDL2 with SDL2_mixer and SDL2_ttf (and FreeType under it), as one target like the desktop's
# pkg-config one. (SDL2's own CMake targets ask emscripten for its downloadable SDL port.)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
foreach(lib SDL2_mixer SDL2_ttf freetype SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE "${SLIME_WEB_DEPS}/lib/lib${lib}.a")
endforeach()
target_include_directories(PkgConfig::SDL2 INTERFACE "${SLIME_WEB_DEPS}/include/SDL2")
