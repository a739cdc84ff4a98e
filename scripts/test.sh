#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs every test, then a
# short bounded run of every fuzz program when clang is there (CAROM_FUZZ_SECONDS each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAROM_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
cd build/test
ctest --output-on-failure -j "$jobs" --timeout 300
cd ../..
if command -v clang++ >/dev/null && [ -n "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep /)" ]; then
  CAROM_JOBS=$jobs scripts/fuzz.sh "${CAROM_FUZZ_SECONDS:-15}"
else
  echo "Fuzzing skipped: no clang with libFuzzer here"
fi
