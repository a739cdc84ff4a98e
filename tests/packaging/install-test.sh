#!/usr/bin/env bash
# The installed game as a desktop and a packager see it: `cmake --install` gives the usual layout,
# the desktop entry and the AppStream data validate, every icon has its size, and the tree moved
# to another prefix still plays, with its own assets, from any working directory.
# Usage: install-test.sh <build dir>
set -uo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset CAROM_ASSETS CAROM_DATA_DIR
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
id=org.caromkeep.CaromKeep

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
for f in bin/carom-keep bin/carom-lab share/carom-keep/assets/scenes/build.json share/carom-keep/lab-charts.py \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/doc/carom-keep/copyright; do
  [ -f "$work/first/$f" ] || fail "cmake --install gave no $f"
done
[ -e "$work/first/share/carom-keep/assets/scenes/examples" ] && fail "the documentation's example scenes are installed"

# Each hicolor icon is a PNG of the size its folder names.
for size in 16 24 32 48 64 128 256 512; do
  icon=$work/first/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || { fail "no ${size}x${size} icon"; continue; }
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("bad" if d[:8]!=b"\x89PNG\r\n\x1a\n" else "%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
desktop-file-validate "$work/first/share/applications/$id.desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net --explain "$work/first/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  fail "appstreamcli refuses the metainfo: $(cat "$work/as.log")"
grep -q "^Icon=$id$" "$work/first/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Moved to another prefix, run from elsewhere: it plays, and on its own copy of the assets.
mv "$work/first" "$work/moved"
mkdir -p "$work/cwd/assets"
(cd "$work/cwd" && "$work/moved/bin/carom-keep" --headless --frames 30 --data-dir "$work/d1" >/dev/null 2>"$work/err") ||
  fail "the moved game does not start: $(cat "$work/err")"
sed -i 's/"_loadSpecificLevel"/"_loadSpecificLevl"/' "$work/moved/share/carom-keep/assets/scenes/Startup.json"
(cd / && "$work/moved/bin/carom-keep" --headless --frames 30 --data-dir "$work/d2" >/dev/null 2>"$work/err")
grep -qF "$work/moved/share/carom-keep/assets/scenes/Startup.json" "$work/err" ||
  fail "the moved game does not read its own assets: $(cat "$work/err")"
sed -i 's/"_loadSpecificLevl"/"_loadSpecificLevel"/' "$work/moved/share/carom-keep/assets/scenes/Startup.json"

# The lab finds its own assets and chart script the same way.
(cd / && "$work/moved/bin/carom-lab" --levels 1..1 --seeds 1 --out "$work/lab" >"$work/lab.log" 2>&1) ||
  fail "the moved lab fails: $(tail -5 "$work/lab.log")"
[ -f "$work/lab/attempts.png" ] || fail "the moved lab drew no charts: $(tail -5 "$work/lab.log")"

[ "$failures" = 0 ] && echo "install checks passed"
exit "$failures"
