#!/usr/bin/env bash
# Builds every library the game links, for the browser, from Debian's own source packages, into a
# cache that outlives the build tree: the first run takes minutes, every later one only checks stamps.
# Header-only libraries are copied from the Debian -dev packages that the desktop build installs.
#
# Usage: tools/web/build_deps.sh      prints the install prefix (include/, lib/) as its last line
# Environment: GW_WEB_CACHE (default ~/.cache/groundworks/web), GW_JOBS (parallel compile jobs)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${GW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/groundworks/web}
jobs=${GW_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Every object in the game must agree on these: C++ libraries share the game's exception model, and a
# change here invalidates every stamp.
abi="wasm-eh-O2-1"
cflags="-O2"
cxxflags="-O2 -fwasm-exceptions"

prefix=$cache/prefix-$abi
srcroot=$cache/src
buildroot=$cache/build-$abi
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/stamps" "$srcroot" "$buildroot"

log() { echo "web deps: $*" >&2; }

# emscripten's linker runs JavaScript tools that need Debian's node modules (node-acorn), which a
# Node.js from outside Debian does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo_cmd() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The version apt would fetch for a source package; lists for source packages are enabled on demand.
source_version() { # package
  local v
  v=$(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)
  if [ -z "$v" ]; then
    sudo_cmd "$here/enable_deb_src.sh" >&2
    v=$(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)
  fi
  [ -n "$v" ] || { log "no source package $1 in apt's lists"; return 1; }
  echo "$v"
}

# Unpacks the source package into the cache (once per version) and prints its directory.
fetch_source() { # package version
  local pkg=$1 ver=$2 dir=$srcroot/$1/$2
  if [ ! -f "$dir/.unpacked" ]; then
    log "fetching the source of $pkg $ver"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq --only-source "$pkg=$ver" >/dev/null)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Runs build_<name> in a fresh build folder unless this version was already built with these flags
# and this recipe (the stamp names a hash of the build function's text).
build_library() { # name source-package
  local name=$1 pkg=$2 ver src stamp recipe
  ver=$(source_version "$pkg")
  recipe=$(declare -f "build_$name" | sha1sum | cut -c1-8)
  stamp=$prefix/stamps/$name-$ver-$recipe
  [ -f "$stamp" ] && return 0
  src=$(fetch_source "$pkg" "$ver")
  log "building $name $ver"
  local build=$buildroot/$name
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "build_$name" "$src" >"$build/build.log" 2>&1) || {
    tail -40 "$build/build.log" >&2
    log "building $name failed (whole log: $build/build.log)"
    return 1
  }
  rm -f "$prefix/stamps/$name-"*
  touch "$stamp"
}

cmake_lib() { # source-dir cmake-args...
  local src=$1; shift
  # The flags go with the build type, which CMake's configure checks leave out: each check links
  # a program, and emscripten's optimising link would make every one of them take a second.
  emcmake cmake -S "$src" -B . -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$cxxflags -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build . -j "$jobs"
  cmake --install .
}

build_sdl2() {
  # SDL's own threads need SharedArrayBuffer and cross-origin isolation; the game's loop is one thread.
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_freetype() {
  cmake_lib "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL_ttf and SDL_mixer are single libraries over SDL: compiled directly, so their build systems'
# searches for vendored copies (removed from Debian's sources) stay out of the way.
build_sdl2_ttf() {
  emcc $cflags -c "$1/SDL_ttf.c" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -o SDL_ttf.o
  emar rcs libSDL2_ttf.a SDL_ttf.o
  install -m 644 libSDL2_ttf.a "$prefix/lib/"
  install -m 644 "$1/SDL_ttf.h" "$prefix/include/SDL2/"
}

# The game's sounds are WAV files: the mixer is built with its built-in WAV reader only.
build_sdl2_mixer() {
  local src=$1
  local files=(mixer.c music.c effect_position.c effect_stereoreverse.c effects_internal.c utils.c
               codecs/load_aiff.c codecs/load_voc.c codecs/music_wav.c codecs/mp3utils.c)
  local objs=()
  for f in "${files[@]}"; do
    [ -f "$src/src/$f" ] || continue
    emcc $cflags -DMUSIC_WAV -c "$src/src/$f" -I"$src/include" -I"$src/src" -I"$src/src/codecs" \
      -I"$prefix/include/SDL2" -o "$(basename "$f" .c).o"
    objs+=("$(basename "$f" .c).o")
  done
  emar rcs libSDL2_mixer.a "${objs[@]}"
  install -m 644 libSDL2_mixer.a "$prefix/lib/"
  install -m 644 "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_bullet() {
  # Single precision, as Debian's desktop package links by default, so both builds simulate alike.
  cmake_lib "$1" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}

# SQLite's source tree makes its one-file amalgamation with host tools (a C compiler and tclsh);
# only that file is compiled for the browser.
build_sqlite() {
  local src=$1
  "$src/configure" --disable-tcl >/dev/null
  make -j "$jobs" sqlite3.c sqlite3.h
  emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -m 644 libsqlite3.a "$prefix/lib/"
  install -m 644 sqlite3.h "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    install -m 644 sqlite3.h "$prefix/include/"
}

build_pugixml() {
  cmake_lib "$1" -DPUGIXML_BUILD_TESTS=OFF
}

# Header-only libraries, from the installed Debian -dev packages (no system include folder is ever
# put on the browser compiler's path: it would bring the host's C library headers with it). Copied
# once per set of package versions, with their times kept, so that a later run changes no file
# that a build has compiled (its precompiled headers would be refused).
copy_headers() {
  local versions stamp d
  versions=$(dpkg-query -W -f='${Package}=${Version} ' nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev \
    libtinygltf-dev) || { log "header packages missing (run ./dev setup)"; return 1; }
  stamp=$prefix/stamps/headers-$(echo "$versions" | sha1sum | cut -c1-8)
  [ -f "$stamp" ] && return 0
  for d in nlohmann glm stb CLI; do
    rm -rf "${prefix:?}/include/$d"
    cp -a "/usr/include/$d" "$prefix/include/$d"
  done
  cp -a /usr/include/tiny_gltf.h "$prefix/include/"
  rm -f "$prefix/stamps/headers-"*
  touch "$stamp"
}

build_library sdl2 libsdl2
build_library freetype freetype
build_library sdl2_ttf libsdl2-ttf
build_library sdl2_mixer libsdl2-mixer
build_library bullet bullet
build_library sqlite sqlite3
build_library pugixml pugixml
copy_headers
echo "$prefix"
