#!/usr/bin/env bash
# Serves the browser build (scripts/build-web.sh) on http://127.0.0.1:PORT/ (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || { echo "serve-web: no build/web/index.html; run scripts/build-web.sh first" >&2; exit 1; }
exec node web/serve.mjs build/web "${1:-8080}"
