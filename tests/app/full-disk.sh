#!/usr/bin/env bash
# The game on a full disk and on a read-only one, in a small tmpfs of its own: a headless
# autoplay run must end without crashing with exit code 4 and say so on standard error, log
# each save it could not write with the system's
# reason and play on past a win kept in memory, and every save already on disk must stay as it
# was (a damaged one included: where it cannot be set aside it must not be lost either).
# Mounting needs root; otherwise the test is skipped (exit code 77, which CTest reports so).
#   full-disk.sh CAROM_KEEP ASSETS_DIR
set -uo pipefail
game=$1
assets=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: mounting a small tmpfs needs root"
  exit 77
fi
mnt=$(mktemp -d)
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>/dev/null; then
  rmdir "$mnt"
  echo "skipped: this root cannot mount a tmpfs (no CAP_SYS_ADMIN here)"
  exit 77
fi
cleanup() {
  umount "$mnt" 2>/dev/null
  rmdir "$mnt"
}
trap cleanup EXIT
data=$mnt/data
mkdir "$data"
out=$(mktemp)
trap 'rm -f "$out" "$out.err"; cleanup' EXIT

fail() {
  echo "$*" >&2
  [ -s "$out" ] && tail -n 20 "$out" >&2
  exit 1
}
snapshot() { (cd "$data" && for f in *.json; do [ -e "$f" ] && printf '%s=%s\n' "$f" "$(cat "$f")"; done) | sort; }
# play SECONDS LABEL EXIT_CODE: 0 for a run that saved everything, 4 for one whose progress
# stayed unsaved (which it must say on standard error).
play() {
  "$game" --headless --autoplay --seconds "$1" --seed 3 --data-dir "$data" --assets "$assets" >"$out" 2>"$out.err"
  local rc=$?
  cat "$out.err" >>"$out"
  [ $rc -lt 128 ] || fail "$2: the game was killed by signal $((rc - 128))"
  [ $rc = "$3" ] || fail "$2: exited $rc, expected $3"
  if [ "$3" = 4 ]; then grep -q "^carom-keep: progress could not be saved: " "$out.err" || fail "$2: stderr does not say so"; fi
  grep -q "AddressSanitizer\|runtime error:" "$out" && fail "$2: a sanitizer reported a fault"
  grep -q "^Ran [0-9]* frames" "$out" || fail "$2: the run did not reach its end (exit $rc)"
}

# The run won its level, could write none of it, said so naming the file and the reason, and
# started the next level from what it kept in memory.
played_on() {
  local saved
  saved=$(sed -E 's/[^0-9]//g' "$data/LevelData.json")
  grep -q "Level finished: $saved; Result: win" "$out" || fail "$1: the run did not win level $saved"
  grep -q "Level started: $((saved + 1))" "$out" || fail "$1: the next level did not start after the win"
  grep -qE "^Could not save LevelData.json: .*$2" "$out" || fail "$1: no line names the level file and '$2'"
  ! grep -q "^Saving Data at" "$out" || fail "$1: a save was reported written: $(grep -m1 "^Saving Data at" "$out")"
}

# Progress to keep: a few levels won on a disk with room.
play 60 "the first run" 0
before=$(snapshot)
echo "$before" | grep -q "LevelData.json" || fail "the first run saved nothing"
# A damaged save the game will want to set aside.
printf '{"Skin":1e400}' >"$data/SkinData.json"
before=$(snapshot)

# Full: the disk holds the saves and nothing more.
rm -f "$data"/*.log "$data"/*.jsonl
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
play 200 "the full-disk run" 4
played_on "full disk" "No space left on device"
after=$(snapshot)
for line in $before; do
  f=${line%%=*}
  # A file may have been replaced by a newer whole save; a damaged one set aside keeps its text.
  grep -q "^$f=" <<<"$after" || [ "$(cat "$data/$f.bad" 2>/dev/null)" = "${line#*=}" ] ||
    fail "full disk: $f was lost (before: $before; after: $after)"
done
for f in "$data"/*.json; do
  [ "$(basename "$f")" = SkinData.json ] && continue
  grep -qE '^\{("[A-Za-z]+":(-?[0-9]+|true|false),?)+\}$' "$f" || fail "full disk: $(basename "$f") is damaged: $(cat "$f")"
done
echo "full disk: $(echo $before) -> $(echo $after)"

# Read-only: nothing on disk may change at all.
rm -f "$mnt/filler"
printf '{"Skin":1e400}' >"$data/SkinData.json"
rm -f "$data"/SkinData.json.bad*
before=$(snapshot)
mount -o remount,ro "$mnt" || fail "cannot remount read-only"
play 200 "the read-only run" 4
played_on "read-only" "Read-only file system"
after=$(snapshot)
[ "$before" = "$after" ] || fail "read-only: the saves changed (before: $before; after: $after)"
echo "read-only: $(echo $after) kept"
