#!/usr/bin/env bash
# Installs what is missing, builds the release game and the balance lab beside it (carom-lab),
# and starts the game: in a window when a display is there, otherwise the headless demo. Extra
# arguments go to the program; the demo adds only what the user did not choose: --headless (not
# with --screenshot, which renders offscreen), --autoplay, --seconds 150 (not with --frames or
# --seconds) and a fresh temporary data directory (not with --data-dir or $CAROM_DATA_DIR), so a
# demo never touches the player's saves.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target carom-keep carom-lab
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/carom-keep "$@"
fi

has() {
  local want
  for arg in "${@:2}"; do
    for want in $1; do [ "$arg" = "$want" ] && return 0; done
  done
  return 1
}
if has "--help -h" "$@"; then exec build/release/bin/carom-keep "$@"; fi
extra=(--autoplay)
has "--screenshot" "$@" || extra+=(--headless)
has "--frames --seconds" "$@" || extra+=(--seconds 150)
if ! has "--data-dir" "$@" && [ -z "${CAROM_DATA_DIR:-}" ]; then
  demo_dir=$(mktemp -d "${TMPDIR:-/tmp}/carom-keep-demo.XXXXXX")
  echo "Demo saves and log in $demo_dir (pass --data-dir DIR to choose)"
  extra+=(--data-dir "$demo_dir")
fi
exec build/release/bin/carom-keep "${extra[@]}" "$@"
