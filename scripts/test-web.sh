#!/usr/bin/env bash
# The browser build's tests: builds the page, plays it in headless Chromium and compares it with
# the native build (tests/web/smoke.mjs), then starts it offline as an installed web game
# (tests/web/offline.mjs), and keeps one playing tab at a time (tests/web/tabs.mjs). Skipped,
# saying why, only where emscripten, Chromium or a node with WebSocket cannot be had. Usage: scripts/test-web.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/test}/bin/carom-keep
[ -x "$native" ] || { echo "test-web: $native is missing; build the native game first" >&2; exit 1; }

skip() { echo "web smoke test SKIPPED: $*"; exit 0; }
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
install() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" && return 0
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1 ||
    { "${sudo_cmd[@]}" apt-get update -qq >/dev/null 2>&1 &&
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1; }
}
install emscripten || skip "emscripten cannot be installed here"
install chromium || skip "Chromium cannot be installed here"
command -v node >/dev/null || install nodejs || skip "node cannot be installed here"
node --experimental-websocket -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)' 2>/dev/null ||
  skip "this node ($(node --version)) has no WebSocket client for Chromium's DevTools protocol"

CAROM_NATIVE_BUILD=$(dirname "$(dirname "$native")") scripts/build-web.sh
timeout 600 node --experimental-websocket tests/web/smoke.mjs build/web "$native" build/web-smoke
# Installed and offline: the service worker, a new build replacing the old, phone shapes, sound
# and vibration (about 35 s).
timeout 300 node --experimental-websocket tests/web/offline.mjs build/web "$native" build/web-offline
# One playing tab at a time (about 10 s).
timeout 120 node --experimental-websocket tests/web/tabs.mjs build/web
