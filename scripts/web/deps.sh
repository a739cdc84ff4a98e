#!/usr/bin/env bash
# Builds the browser build's third-party libraries (SDL2, Bullet, Recast/Detour) with emscripten
# from Debian's own sources, into a cache outside the tree keyed by their versions and flags, and
# prints the install prefix on its last line. A second run with the same key builds nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${CAROM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/carom-keep-web}
mkdir -p "$cache"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# apt-get source needs a deb-src line beside the archive's deb line: same URIs, suites, keys.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return
  fi
  local src=/etc/apt/sources.list.d/debian.sources
  [ -f "$src" ] || { echo "build-web: no deb-src entry and no $src to derive one from" >&2; exit 1; }
  echo "build-web: adding deb-src entries derived from $src" >&2
  sed 's/^Types: deb$/Types: deb-src/' "$src" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/carom-deb-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

# Unpacks the Debian source of package $1 into $2 (once).
fetch_source() {
  local pkg=$1 dest=$2
  [ -d "$dest" ] && return
  local tmp; tmp=$(mktemp -d "$cache/src.XXXXXX")
  (cd "$tmp" && apt-get source -qq "$pkg" >/dev/null 2>&1) || { rm -rf "$tmp"; return 1; }
  local dir; dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$dir" "$dest"
  rm -rf "$tmp"
}

# Recast/Detour: the archive's tarball when it serves it, else the checked copy beside the project.
fetch_recast() {
  local dest=$1 version=$2
  [ -d "$dest" ] && return
  if fetch_source recastnavigation "$dest"; then return; fi
  local tarball="$root/../shared/deps/recastnavigation-$version.tar.gz"
  local want=a582837deb12f4338c7e1a7f9104d1a230e8a67f3b609d548103af8f95d9ea42
  [ -f "$tarball" ] || { echo "build-web: recastnavigation source unavailable (archive and $tarball)" >&2; exit 1; }
  local got; got=$(sha256sum "$tarball" | cut -d' ' -f1)
  [ "$got" = "$want" ] || { echo "build-web: $tarball has sha256 $got, expected $want" >&2; exit 1; }
  mkdir -p "$dest"
  tar -xzf "$tarball" -C "$dest" --strip-components=1
}

ensure_deb_src
emcc_version=$(emcc --version | head -n 1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1)
sdl_version=$(source_version libsdl2)
bullet_version=$(source_version bullet)
recast_version=1.5.1+git20210215.e75adf8
flags="-O2"
key=$(printf '%s|%s|%s|%s|%s' "$emcc_version" "$sdl_version" "$bullet_version" "$recast_version" "$flags" | sha256sum | cut -c1-12)
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "build-web: building SDL2 $sdl_version, Bullet $bullet_version, Recast/Detour $recast_version with emcc $emcc_version" >&2
rm -rf "$prefix" "$cache/build-$key"
mkdir -p "$prefix" "$cache/build-$key"

# Bullet and SDL2's CMake files are old; emcmake gives them the toolchain.
fetch_source libsdl2 "$cache/SDL2-$sdl_version"
fetch_source bullet "$cache/bullet-$bullet_version"
fetch_recast "$cache/recast-$recast_version" "$recast_version"

export EMCC_CFLAGS="$flags"
emcmake cmake -S "$cache/SDL2-$sdl_version" -B "$cache/build-$key/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$cache/build-$key/sdl2" >&2
cmake --install "$cache/build-$key/sdl2" >&2

emcmake cmake -S "$cache/bullet-$bullet_version" -B "$cache/build-$key/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON >&2
cmake --build "$cache/build-$key/bullet" >&2
cmake --install "$cache/build-$key/bullet" >&2

emcmake cmake -S "$cache/recast-$recast_version" -B "$cache/build-$key/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >&2
cmake --build "$cache/build-$key/recast" >&2
cmake --install "$cache/build-$key/recast" >&2

touch "$prefix/.complete"
echo "$prefix"
