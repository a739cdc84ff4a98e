#!/usr/bin/env bash
# The program as a player starts it: exit codes and messages for broken data and bad options,
# assets found from anywhere, and a recorded run that replays to the same run.
# Usage: program_test.sh <carom-keep> <source dir>
set -uo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset CAROM_ASSETS CAROM_DATA_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect <exit code> <text on stderr or empty> -- args...
expect() {
  local code=$1 text=$2
  shift 3
  "$game" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$code" ] || fail "carom-keep $* exited $got, expected $code ($(head -c 300 "$work/err"))"
  if [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; then fail "carom-keep $*: stderr lacks '$text': $(cat "$work/err")"; fi
}

# Broken data: the start-up scene, a level scene the start-up scene loads, a table.
cp -r "$source_dir/assets" "$work/broken-level"
sed -i '/"name": "Tree0"/{n;s/"position"/"positon"/}' "$work/broken-level/scenes/level1.json"
expect 1 'level1.json:22:22: object "Scenery/Tree0": unknown key "positon" (did you mean "position"?)' -- \
  --headless --frames 30 --assets "$work/broken-level" --data-dir "$work/d1"
grep -qF 'Cannot run the game: ' "$work/out" || fail "the broken level is not in the log"
grep -qF 'Cannot run the game: ' "$work/d1/carom-keep.log" || fail "the broken level is not in the log file"
cp -r "$source_dir/assets" "$work/broken-start"
sed -i 's/"_loadSpecificLevel"/"_loadSpecificLevl"/' "$work/broken-start/scenes/Startup.json"
expect 1 'Startup.json' -- --headless --assets "$work/broken-start" --data-dir "$work/d1"
# In a window (offscreen here) the error screen is drawn and the exit code is still non-zero.
SDL_VIDEODRIVER=offscreen expect 1 'positon' -- --assets "$work/broken-level" --data-dir "$work/d1" \
  --screenshot "$work/error.png"
[ -s "$work/error.png" ] || fail "no screenshot of the error screen"

# Command-line values that cannot be honoured are refused, naming the option.
expect 2 'option --seconds' -- --headless --seconds 1e10
expect 2 'option --data-dir' -- --headless --data-dir ""
expect 2 'option --seed' -- --headless --seed 4294967297
mkdir -p "$work/adir"
expect 1 "the recording $work/adir is not a file" -- --headless --replay "$work/adir" --data-dir "$work/d1"
"$game" --help | grep -q CAROM_DATA_DIR || fail "--help does not list CAROM_DATA_DIR"

# From another directory, without --assets, the assets beside the program are found.
(cd "$work" && "$game" --headless --frames 5 --data-dir "$work/d2" >/dev/null 2>"$work/err") ||
  fail "run from another directory: $(cat "$work/err")"
(cd "$work" && "$game" --headless --frames 5 --assets "$work/nothing" >/dev/null 2>"$work/err")
grep -qF -- '--assets' "$work/err" || fail "a missing assets directory does not name --assets"

# A recorded run replays to the same log and the same saves, twice.
"$game" --headless --autoplay --seconds 60 --data-dir "$work/rec" --record "$work/run.rec" | grep -v Autoplay >"$work/rec.log"
for n in 1 2; do
  "$game" --headless --replay "$work/run.rec" --data-dir "$work/rep$n" | grep -v Autoplay >"$work/rep$n.log"
  cmp -s "$work/rec.log" "$work/rep$n.log" || fail "replay $n parts ways: $(diff "$work/rec.log" "$work/rep$n.log" | head -5)"
  for f in LevelData.json MoneyData.json AccruedMoneyData.json; do
    cmp -s "$work/rec/$f" "$work/rep$n/$f" || fail "replay $n: $f differs"
  done
done
grep -q "game win" "$work/rec.log" || fail "the recorded run won nothing, so the replay check proves little"

# Without a sound card (as on CI) the game says once, in its own words, that there is no sound, and
# the sound library's complaints stay off standard error (--verbose puts them in the log).
SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card SDL_VIDEODRIVER=offscreen "$game" --frames 3 --data-dir "$work/d3" \
  --screenshot "$work/sound.png" >"$work/out" 2>"$work/err"
if grep -q '^No sound' "$work/out"; then
  [ -s "$work/err" ] && fail "opening no sound device wrote to standard error: $(head -3 "$work/err")"
  [ "$(grep -c 'No sound' "$work/out")" = 1 ] || fail "the missing sound is not said exactly once"
fi

[ "$failures" = 0 ] && echo "program checks passed"
exit "$failures"
