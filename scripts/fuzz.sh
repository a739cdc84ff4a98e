#!/usr/bin/env bash
# Builds the fuzz programs (clang; libFuzzer, ASan and UBSan) in build/fuzz and runs each for a
# bounded time on seed corpora made from the shipped files, the data programs and the replay one
# with dictionaries of their tokens, field names and field ranges. A crash, hang, leak or escaped error
# fails the run and leaves the input in build/fuzz/artifacts/<program>/. The same build compiles
# the libraries and the programs (the game, the lab, the tools; not the tests) with clang's
# warnings as errors, so the tree stays warning-free with clang as well as g++.
#   scripts/fuzz.sh [SECONDS_EACH] [PROGRAM...]      programs: see fuzz/README.md
#   scripts/fuzz.sh --build-only                     the build alone
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build-only" ]; then build_only=1; shift; fi
seconds=${1:-20}
shift || true
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(save json build_order table template scene_staged scene_live replay picture font sound)
jobs=${CAROM_JOBS:-$(nproc)}
build=build/fuzz
# -O1 with line tables is what libFuzzer asks for: quick to build, and every report still names
# its lines. CAROM_UNITY=ON (scripts/test.sh) compiles each library and program as one unity file,
# for a build from scratch; the precompiled headers then save nothing and are left out. lld, where
# it is installed, links the sanitized programs in a fraction of the default linker's time.
unity=${CAROM_UNITY:-OFF}
case "$unity" in ON) pch=OFF ;; OFF) pch=ON ;; *) echo "fuzz.sh: CAROM_UNITY is ON or OFF, not '$unity'" >&2; exit 2 ;; esac
linker=()
command -v ld.lld >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAROM_FUZZ=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 -DCAROM_PCH="$pch" "${linker[@]}" \
  -DCAROM_BUILD_TESTS=OFF -DCAROM_BUILD_BENCH=OFF -DCAROM_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_programs carom-keep carom-lab render-sounds render-icons
[ "$build_only" -eq 1 ] && exit 0
fuzz/make-corpora.sh "$build/corpus"

# One program per core at a time (each is a single process); a failure keeps its input.
run() {
  local p=$1
  mkdir -p "$build/work/$p" "$build/artifacts/$p"
  local dict=()
  case "$p" in
    save | json | build_order | table | template | scene_staged | scene_live) dict=(-dict="$build/corpus/data.dict") ;;
    replay) dict=(-dict="$build/corpus/replay.dict") ;;
  esac
  if "$build/bin/fuzz_$p" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$p/" "$build/work/$p" "$build/corpus/$p" \
      >"$build/artifacts/$p/log.txt" 2>&1; then
    echo "== fuzz_$p for ${seconds} s: $(grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/artifacts/$p/log.txt" | tr -s ' ' | tr '\n' ' ')"
  else
    echo "== fuzz_$p for ${seconds} s FAILED"
    tail -n 40 "$build/artifacts/$p/log.txt"
    touch "$build/artifacts/$p/failed"
  fi
}
rm -f "$build"/artifacts/*/failed
running=0
for p in "${programs[@]}"; do
  run "$p" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=()
for p in "${programs[@]}"; do
  [ -e "$build/artifacts/$p/failed" ] && failed+=("$p")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
