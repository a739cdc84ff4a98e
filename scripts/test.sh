#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs every test, then a
# short bounded run of every fuzz program when clang is there (CAROM_FUZZ_SECONDS each).
# Then, as root, the Debian package installed and removed (scripts/test-deb.sh).
# Last, the browser build's smoke test (scripts/test-web.sh), skipped only where emscripten or
# Chromium cannot be had.
#   scripts/test.sh [-j JOBS] [--no-install]
# JOBS defaults to the number of cores; --no-install skips the dependency check (it installs
# nothing when everything is there anyway, but asks dpkg about every package).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
install=1
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:?-j needs a job count}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --no-install) install=0; shift ;;
    *) echo "usage: scripts/test.sh [-j JOBS] [--no-install]" >&2; exit 2 ;;
  esac
done
case "$jobs" in ''|*[!0-9]*|0) echo "scripts/test.sh: the job count must be a whole number above 0, not '$jobs'" >&2; exit 2 ;; esac
if [ "$install" -eq 1 ]; then scripts/install-deps.sh; fi
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
# The tests get a temporary directory of their own, which they must leave empty.
test_tmp=$(mktemp -d)
TMPDIR=$test_tmp ctest --preset test -j "$jobs"
left=$(ls -A "$test_tmp")
rm -rf "$test_tmp"
[ -z "$left" ] || { echo "The tests left files in \$TMPDIR: $left" >&2; exit 1; }
if command -v clang++ >/dev/null && [ -n "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep /)" ]; then
  CAROM_JOBS=$jobs scripts/fuzz.sh "${CAROM_FUZZ_SECONDS:-15}"
else
  echo "Fuzzing skipped: no clang with libFuzzer here"
fi
# The Debian package installed, played and removed (about 15 s); it installs into the system,
# so only as root (as CI runs).
if [ "$(id -u)" -eq 0 ]; then scripts/test-deb.sh build/test; else echo "Debian package test skipped: not root"; fi
CAROM_JOBS=$jobs scripts/test-web.sh build/test
