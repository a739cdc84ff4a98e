#!/usr/bin/env bash
# The arena program: one seed gives the same figures every run (timings and memory aside), another
# seed other spawn points and so other figures, in both modes; a bad argument is refused by name.
set -u
program="$1"
status=0
fail() { echo "arena: $1"; status=1; }
# Every line but the timings and the peak memory.
figures() { "$program" "$@" | sed -E 's/ (wall_ms|bake_ms|maxrss_kb|ns_per_enemy_tick)=[^ ]*//g'; }

for mode in "" "--crowd"; do
  first=$(figures $mode 30 40 7)
  again=$(figures $mode 30 40 7)
  other=$(figures $mode 30 40 8)
  last=$(tail -n 1 <<<"$first")
  # 40 s at 60 ticks per second, tick 0 to tick 2400 both included.
  [[ "$last" =~ ^carom\ N=30\ S=40\ ticks=2401\ hits=([0-9]+)$ ]] || fail "${mode:-paths}: unexpected last line '$last'"
  [ "${BASH_REMATCH[1]:-0}" -gt 0 ] || fail "${mode:-paths}: the shell touched no enemy"
  [ "$first" == "$again" ] || fail "${mode:-paths}: seed 7 gave two results:"$'\n'"$first"$'\n'"$again"
  [ "$first" != "$other" ] || fail "${mode:-paths}: seeds 7 and 8 gave the same result: $first"
done

for bad in "0 10 1:N" "10 x 1:S" "10 10 -1:SEED"; do
  args="${bad%%:*}" name="${bad##*:}"
  message=$("$program" $args 2>&1 >/dev/null)
  code=$?
  [ "$code" -eq 2 ] || fail "'$args' exited with $code, not 2"
  [[ "$message" == *"$name is not"* ]] || fail "'$args' did not name $name: $message"
done
[ $status -eq 0 ] && echo "arena: same seed, same result"
exit $status
