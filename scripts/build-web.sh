#!/usr/bin/env bash
# Builds the browser version into build/web/: installs emscripten and the font tools when missing,
# builds the third-party libraries once into a cache outside the tree (scripts/web/deps.sh), cuts
# the fonts to the glyphs the game draws, then builds the game and copies the page beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
packages=(emscripten fonttools dpkg-dev cmake ninja-build nlohmann-json3-dev libstb-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "build-web: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# emcc's JavaScript tools need Debian's node modules (acorn), wherever node itself comes from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(scripts/web/deps.sh | tail -n 1)

# The font atlas holds Latin-1 (U+0020..U+00FF): the subset keeps exactly those glyphs.
fonts=build/web-cmake/web-fonts
mkdir -p "$fonts"
for face in DejaVuSans DejaVuSans-Bold; do
  src=/usr/share/fonts/truetype/dejavu/$face.ttf
  if [ ! -f "$fonts/$face.ttf" ] || [ "$src" -nt "$fonts/$face.ttf" ]; then
    pyftsubset "$src" --unicodes=U+0020-00FF --layout-features='kern' --no-hinting \
      --desubroutinize --output-file="$fonts/$face.ttf"
  fi
done

# CAROM_UNITY=ON (scripts/test.sh) compiles each library and the game as one unity file, for a
# build from scratch; the precompiled headers then save nothing and are left out.
unity=${CAROM_UNITY:-OFF}
case "$unity" in ON) pch=OFF ;; OFF) pch=ON ;; *) echo "build-web: CAROM_UNITY is ON or OFF, not '$unity'" >&2; exit 2 ;; esac
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAROM_BUILD_TESTS=OFF \
  -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 -DCAROM_PCH="$pch" \
  -DCAROM_BUILD_BENCH=OFF -DCAROM_WEB_PREFIX="$prefix" -DCAROM_WEB_FONTS="$root/$fonts" >/dev/null
cmake --build build/web-cmake -j "${CAROM_JOBS:-$(nproc)}"

# The icons come from the desktop build's step (tools/render-icons draws them from the launcher
# model): from CAROM_NATIVE_BUILD when it has them (the test build does), else built natively here.
if [ -n "${CAROM_NATIVE_BUILD:-}" ] && [ -f "$CAROM_NATIVE_BUILD/icons/icon-512.png" ]; then
  icons=$CAROM_NATIVE_BUILD/icons
else
  icons=build/web-icons/icons
  cmake -S . -B build/web-icons -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAROM_BUILD_TESTS=OFF -DCAROM_BUILD_BENCH=OFF >/dev/null
  cmake --build build/web-icons -j "${CAROM_JOBS:-$(nproc)}" --target icons
fi

mkdir -p build/web
cp build/web-cmake/page/carom-keep.js build/web-cmake/page/carom-keep.wasm build/web-cmake/page/carom-keep.data build/web/
cp web/index.html web/carom.js web/offline.js web/carom.css web/manifest.webmanifest build/web/
cp "$icons/favicon.ico" "$icons/icon-192.png" "$icons/icon-512.png" "$icons/icon-maskable-512.png" build/web/
# The service worker, named after this build's files.
build=$(node web/stamp.mjs build/web)
echo "build-web: the page ($build) is in build/web/ (scripts/serve-web.sh serves it)"
