#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it: in a window when a display
# is there, otherwise the headless demo. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target carom-keep
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/carom-keep "$@"
else
  exec build/release/bin/carom-keep --headless --autoplay --seconds 150 "$@"
fi
