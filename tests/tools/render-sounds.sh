#!/usr/bin/env bash
# The render-sounds tool: it makes an output directory that does not exist yet (parents too),
# writes one WAV per sound into it, and refuses a bad MUSIC_SECONDS or an output path taken by a
# file, naming what is wrong.
#   render-sounds.sh RENDER_SOUNDS SOUNDS_DIR
set -uo pipefail
tool=$1
sounds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/in/ui"
cp "$sounds/ui/Click.json" "$work/in/ui/"
"$tool" "$work/in" "$work/new/nested" 1 >"$work/out" 2>"$work/err" || fail "a new output directory: $(cat "$work/err")"
[ -s "$work/new/nested/ui_Click.wav" ] || fail "no ui_Click.wav in the new output directory"

"$tool" "$work/in" "$work/o2" soon >/dev/null 2>"$work/err"
[ $? = 2 ] && grep -qF 'MUSIC_SECONDS' "$work/err" || fail "a bad MUSIC_SECONDS is not refused by name: $(cat "$work/err")"
touch "$work/taken"
"$tool" "$work/in" "$work/taken" >/dev/null 2>"$work/err"
[ $? = 1 ] && grep -qF "$work/taken" "$work/err" || fail "an output path taken by a file is not named: $(cat "$work/err")"

[ "$failures" = 0 ] && echo "render-sounds checks passed"
exit "$failures"
