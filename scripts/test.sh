#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs every test, then,
# when clang is there, its build of the libraries and programs (warnings as errors, with the fuzz
# programs) and a short bounded run of every fuzz program (CAROM_FUZZ_SECONDS each, 6 by default).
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
# Each step says what it took, wall and CPU (its processes' user and system time), so the
# cost of every part of a CI run can be read off its log.
# `times` has to run in this shell: in a command substitution it would count that subshell's
# children only.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
step() {
  local name=$1 start=$SECONDS before after
  shift
  times >"$times_file"
  before=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
  "$@"
  times >"$times_file"
  after=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
  echo "== $name: $((SECONDS - start)) s, $(awk -v a="$before" -v b="$after" 'BEGIN { printf "%d", b - a }') s CPU"
}
if [ "$install" -eq 1 ]; then step "packages" scripts/install-deps.sh; fi
# The test build in unity files (the `ci` preset, build/ci): a clean build compiles each library
# and test program in one go, so the headers are parsed once per program instead of once per file.
cmake --preset ci >/dev/null
step "build" cmake --build --preset ci -j "$jobs"
# The tests get a temporary directory of their own, which they must leave empty.
run_tests() {
  local test_tmp left
  test_tmp=$(mktemp -d)
  TMPDIR=$test_tmp ctest --preset ci -j "$jobs"
  left=$(ls -A "$test_tmp")
  rm -rf "$test_tmp"
  [ -z "$left" ] || { echo "The tests left files in \$TMPDIR: $left" >&2; return 1; }
}
step "tests" run_tests
# Each fuzz program runs CAROM_FUZZ_SECONDS (6 by default), one per job at a time: in 15 s runs,
# the coverage reached after the first 5 s grew by another 0.3 to 12 %.
if command -v clang++ >/dev/null && [ -n "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep /)" ]; then
  # The fuzz build is also the clang build, warnings as errors (the libraries and programs).
  CAROM_UNITY=ON CAROM_JOBS=$jobs step "clang build" scripts/fuzz.sh --build-only
  CAROM_UNITY=ON CAROM_JOBS=$jobs step "fuzzing" scripts/fuzz.sh "${CAROM_FUZZ_SECONDS:-6}"
else
  echo "Fuzzing skipped: no clang with libFuzzer here"
fi
# The Debian package installed, played and removed (15 to 30 s); it installs into the system,
# so only as root (as CI runs).
if [ "$(id -u)" -eq 0 ]; then step "Debian package" scripts/test-deb.sh build/ci; else echo "Debian package test skipped: not root"; fi
CAROM_UNITY=ON CAROM_JOBS=$jobs step "web smoke test" scripts/test-web.sh build/ci
