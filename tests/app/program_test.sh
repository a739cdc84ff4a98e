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

# Broken data found while the level runs stops it too, naming the scene and the object: a
# navigation grid past its bound (a cell size of 0.05 on a level's field). Data that loading
# refuses: a cell size outside its range, an empty level table, two layers on one number.
broken() {
  rm -rf "$work/broken"
  cp -r "$source_dir/assets" "$work/broken"
  sed -i "$2" "$work/broken/$1"
}
broken templates/level/Arena.json '0,/"CellSize": 2/s//"CellSize": 0.05/'
expect 1 'level1.json, while it ran: object "Field/Floor": the level'"'"'s navigation surface could not be built: the surface would be a grid of' -- \
  --headless --frames 30 --assets "$work/broken" --data-dir "$work/d1"
broken templates/level/Arena.json '0,/"CellSize": 2/s//"CellSize": 0/'
expect 1 'field "CellSize": the number 0 is outside this field'"'"'s range (0.05 to 100)' -- \
  --headless --frames 30 --assets "$work/broken" --data-dir "$work/d1"
broken tables/levels/LevelParams.json ''
python3 -c 'import json,sys; p=sys.argv[1]; t=json.load(open(p)); t["LevelParrams"]=[]; open(p,"w").write(json.dumps(t, indent=2))' \
  "$work/broken/tables/levels/LevelParams.json"
expect 1 'LevelParams.json:3:' -- --headless --frames 30 --assets "$work/broken" --data-dir "$work/d1"
grep -qF 'field "LevelParrams": a list of 0 items' "$work/err" || fail "the empty level table is not named: $(cat "$work/err")"
broken scenes/build.json 's/"Enemies": 9/"Enemies": 8/'
expect 1 'layer "Enemies": the number 8 is layer "Walls"' -- --headless --frames 30 --assets "$work/broken" --data-dir "$work/d1"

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

# Waits up to 60 s (a loaded machine) for process $1 to end and sets $rc to its exit status; kills it and fails
# when it does not end.
wait_end() {
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    fail "$2: still running 60 s after it was told to stop"
  fi
  wait "$1"
  rc=$?
}
# Waits until the run with output file $1 is playing.
wait_playing() { for _ in $(seq 600); do grep -q '^Headless run' "$1" 2>/dev/null && break; sleep 0.1; done; }

# One game per data directory: a second one on it says so, exits 3 and writes nothing there.
# Then SIGTERM and SIGINT end a headless run as a normal end (set -m: a background job's SIGINT
# is not ignored).
set -m
for sig in TERM INT; do
  rm -rf "$work/held"
  "$game" --headless --autoplay --seconds 100000 --data-dir "$work/held" >"$work/first.out" 2>&1 &
  first=$!
  wait_playing "$work/first.out"
  if [ "$sig" = TERM ]; then
    expect 3 "is using this data directory" -- --headless --frames 5 --data-dir "$work/held"
    grep -qF "(process $first)" "$work/err" || fail "the second game does not name the first: $(cat "$work/err")"
    ! grep -q 'Headless run: 5 frames' "$work/held/carom-keep.log" || fail "the second game wrote into the first's log"
  fi
  sleep 0.5
  kill -"$sig" "$first"
  wait_end "$first" "a headless run given SIG$sig"
  [ "$rc" = 0 ] || fail "a headless run given SIG$sig exited $rc: $(tail -3 "$work/first.out")"
  grep -q "^Stopped by SIG$sig" "$work/first.out" || fail "SIG$sig: no stop line: $(tail -3 "$work/first.out")"
  grep -q '^Ran [0-9]* frames' "$work/first.out" || fail "SIG$sig: the run did not reach its end"
done
set +m
# Once the first has ended, the directory is free.
expect 0 '' -- --headless --frames 5 --data-dir "$work/held"

# A run whose progress could not be saved (a directory in the level file's place) says so on
# standard error and exits 4.
mkdir -p "$work/nosave/LevelData.json"
expect 4 'progress could not be saved: ' -- --headless --autoplay --seconds 60 --data-dir "$work/nosave"
grep -qF '(the last: LevelData.json: is a directory, not a file); not on disk: LevelData.json' "$work/err" ||
  fail "the unsaved file is not named: $(cat "$work/err")"

# A recorded run replays to the same log and the same saves, twice. (The replay's own lines are
# its header and the progress it starts from.)
replayed() { grep -v -e Autoplay -e '^Replay'; }
"$game" --headless --autoplay --seconds 60 --data-dir "$work/rec" --record "$work/run.rec" | replayed >"$work/rec.log"
for n in 1 2; do
  "$game" --headless --replay "$work/run.rec" --data-dir "$work/rep$n" | replayed >"$work/rep$n.log"
  cmp -s "$work/rec.log" "$work/rep$n.log" || fail "replay $n parts ways: $(diff "$work/rec.log" "$work/rep$n.log" | head -5)"
  for f in LevelData.json MoneyData.json AccruedMoneyData.json; do
    cmp -s "$work/rec/$f" "$work/rep$n/$f" || fail "replay $n: $f differs"
  done
done
grep -q "game win" "$work/rec.log" || fail "the recorded run won nothing, so the replay check proves little"
# A run recorded from saved progress replays from it on a fresh directory, and on the same
# progress; on other progress it is refused, touching nothing.
cp -r "$work/rec" "$work/rec2"
"$game" --headless --autoplay --seconds 20 --data-dir "$work/rec2" --record "$work/run2.rec" | replayed >"$work/rec2.log"
grep -q '^save LevelData.json {"LevelNumber":2}$' "$work/run2.rec" || fail "the recording does not hold its start: $(head -4 "$work/run2.rec")"
for dir in rep3 rep1; do
  "$game" --headless --replay "$work/run2.rec" --data-dir "$work/$dir" | replayed >"$work/$dir.log"
  cmp -s "$work/rec2.log" "$work/$dir.log" || fail "the replay from saved progress on $dir parts ways: $(diff "$work/rec2.log" "$work/$dir.log" | head -5)"
done
mkdir -p "$work/other"
echo '{"LevelNumber":7}' >"$work/other/LevelData.json"
expect 1 'LevelData.json: {"LevelNumber":2} in the recording, {"LevelNumber":7} here' -- \
  --headless --replay "$work/run2.rec" --data-dir "$work/other"
[ "$(cat "$work/other/LevelData.json")" = '{"LevelNumber":7}' ] || fail "a refused replay changed the saves"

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
