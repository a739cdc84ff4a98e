#!/usr/bin/env bash
# Hard kills of a headless autoplay run, at random moments, each followed by a check of the
# saves: every file whole and in its format, the level never going back, and a fresh start
# reading them without setting any aside.
#   kill-loop.sh CAROM_KEEP ASSETS_DIR [KILLS]
set -euo pipefail
game=$1
assets=$2
kills=${3:-${CAROM_KILLS:-40}}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

declare -A format=(
  [LevelData.json]='^\{"LevelNumber":-?[0-9]+\}$'
  [MoneyData.json]='^\{"Money":-?[0-9]+\}$'
  [AccruedMoneyData.json]='^\{"AccruedMoney":-?[0-9]+\}$'
  [SkinData.json]='^\{"Skin":-?[0-9]+\}$'
  [Stats.json]='^\{"SpeedLevel":-?[0-9]+,"BounceLevel":-?[0-9]+,"HitPointLevel":-?[0-9]+\}$'
  [Haptic.json]='^\{"IsActive":(true|false)\}$'
)
fail() {
  echo "kill $k: $*" >&2
  exit 1
}
check_saves() {
  for f in "${!format[@]}"; do
    [ -e "$data/$f" ] || continue
    grep -qE "${format[$f]}" "$data/$f" || fail "$f is damaged: $(head -c 200 "$data/$f")"
  done
  if compgen -G "$data/*.bad*" >/dev/null; then fail "a save was set aside: $(ls "$data")"; fi
}

level=0
RANDOM=7
for ((k = 1; k <= kills; k++)); do
  "$game" --headless --autoplay --seconds 100000 --seed "$k" --data-dir "$data" --assets "$assets" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$pid" 2>/dev/null || fail "the run ended before it was killed"
  wait "$pid" 2>/dev/null || true
  check_saves
  if [ -e "$data/LevelData.json" ]; then
    now=$(sed -E 's/[^0-9-]//g' "$data/LevelData.json")
    [ "$now" -ge "$level" ] || fail "the saved level went back from $level to $now"
    level=$now
  fi
done

# A fresh start reads every save as it is.
"$game" --headless --frames 5 --data-dir "$data" --assets "$assets" >"$data/last-run.txt" 2>&1 || fail "the game failed to start on the saves"
! grep -q "Damaged save file" "$data/last-run.txt" || fail "$(grep "Damaged save file" "$data/last-run.txt")"
echo "$kills hard kills survived; saved level $level"
