#!/usr/bin/env bash
# Seed corpora for the fuzz programs, one folder per program under the given folder, made from
# the shipped files: asset JSON, sounds, pictures, the system fonts the game draws with; the save records
# as the game writes them; the seeds kept in fuzz/seeds (a replay, and a tiny font from
# make-tiny-font.py that bakes far faster than a full one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: make-corpora.sh OUTPUT_DIR}
assets=$root/assets
rm -rf "$out"
mkdir -p "$out"/{save,json,build_order,table,template,scene_staged,scene_live,replay,picture,font,sound}
seed() { cp "$1" "$2/$(echo "$1" | sed "s|^$root/||; s|/|_|g")"; }
while IFS= read -r f; do seed "$f" "$out/json"; done < <(find "$assets" -name '*.json')
seed "$assets/scenes/build.json" "$out/build_order"
while IFS= read -r f; do seed "$f" "$out/table"; done < <(find "$assets/tables" -name '*.json')
while IFS= read -r f; do seed "$f" "$out/template"; done < <(find "$assets/templates" -name '*.json')
while IFS= read -r f; do
  seed "$f" "$out/scene_staged"
  seed "$f" "$out/scene_live"
done < <(find "$assets/scenes" -name '*.json' ! -name build.json)
while IFS= read -r f; do seed "$f" "$out/picture"; done < <(find "$assets/pictures" -name '*.png')
for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  [ -f "$f" ] && cp "$f" "$out/font/"
done
# Sounds: an even first byte reads a sound file, an odd one a music track.
while IFS= read -r f; do
  name=$(echo "$f" | sed "s|^$root/||; s|/|_|g")
  case "$f" in
    */sounds/music/*) { printf '\x01'; cat "$f"; } >"$out/sound/$name" ;;
    *) { printf '\x00'; cat "$f"; } >"$out/sound/$name" ;;
  esac
done < <(find "$assets/sounds" -name '*.json')
cp "$root"/fuzz/seeds/font/* "$out/font/"
cp "$root"/fuzz/seeds/replay/* "$out/replay/"
# The first byte picks the record: LevelData, MoneyData, AccruedMoneyData, SkinData, Stats, Haptic.
records=('{"LevelNumber":7}' '{"Money":120}' '{"AccruedMoney":40}' '{"Skin":2}'
         '{"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1}' '{"IsActive":false}')
for i in "${!records[@]}"; do printf "\\x0$i%s" "${records[$i]}" > "$out/save/record$i"; done

# Dictionaries (libFuzzer's -dict): the data files' tokens, every declared field name, and the
# edges of every declared field range with values just outside them, where faults hide (a
# navigation cell size of 0 or 0.0001 hung the bake before its range was declared); the
# recordings' tokens.
{
  cat "$root/fuzz/dicts/data.dict"
  grep -rhoE '\.(Field|Required|Setter|Count|Access)(<[^>]*>)?\("[A-Za-z_][A-Za-z0-9_]*"' "$root/src" |
    sed -E 's/.*\("//; s/"$//' | sort -u | sed 's/.*/"\\"&\\""/'
  grep -rhE '\.Range\(' "$root/src" | grep -vE '^\s*//' | grep -oE '\.Range\([^)]*\)' | sort -u |
    sed -E 's/\.Range\(([^,]+), *([^)]+)\)/\1 \2/' | while read -r min max; do
      awk -v a="$min" -v b="$max" 'BEGIN {
        n = split(a " " b " " (a - 1) " " (b + 1) " " (a / 10) " " (b * 10) " " (a - a / 100) " " (b + b / 100), v, " ");
        for (i = 1; i <= n; ++i) printf "\"%.9g\"\n", v[i] }'
    done | sort -u
} >"$out/data.dict"
cp "$root/fuzz/dicts/replay.dict" "$out/replay.dict"
