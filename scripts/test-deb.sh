#!/usr/bin/env bash
# The Debian package end to end, as a player installs it: CPack builds the .deb from a build
# directory, `apt-get install ./carom-keep_*.deb` installs it with the dependencies its binaries
# need, the installed game plays headless, and `apt-get remove` leaves nothing of it behind.
# Needs root (it installs into the system); exits 77 without. scripts/test.sh runs it as root.
#   scripts/test-deb.sh [BUILD_DIR]    (default build/release, configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ "$(id -u)" -eq 0 ] || { echo "test-deb: SKIPPED, it installs into the system and needs root"; exit 77; }
if [ ! -f "$build/CPackConfig.cmake" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${CAROM_JOBS:-$(nproc)}"
fi
started=$(date +%s)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "test-deb FAILED: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive

(cd "$work" && cpack -G DEB --config "$(realpath "$OLDPWD/$build")/CPackConfig.cmake" >cpack.log 2>&1) ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/carom-keep_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no carom-keep_*.deb: $(tail -20 "$work/cpack.log")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libbullet libepoxy0 libstdc++6 libgl1 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -c "$deb" | grep -qE '/test_|/bench_|render-icons|render-sounds' && fail "the package holds test or tool programs"

dpkg-query -W carom-keep >/dev/null 2>&1 && apt-get remove -y -qq carom-keep >/dev/null
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || fail "apt-get install: $(tail -20 "$work/apt.log")"
dpkg -L carom-keep >"$work/files"
(cd / && carom-keep --headless --frames 120 --data-dir "$work/data" >"$work/run.log" 2>&1) ||
  { apt-get remove -y -qq carom-keep >/dev/null; fail "the installed game does not run: $(tail -5 "$work/run.log")"; }
grep -q "^Scene 0 loaded" "$work/run.log" || fail "the installed game loaded no scene: $(tail -5 "$work/run.log")"

apt-get remove -y -qq carom-keep >"$work/apt.log" 2>&1 || fail "apt-get remove: $(tail -20 "$work/apt.log")"
dpkg-query -W -f='${Status}' carom-keep 2>/dev/null | grep -q . && fail "dpkg still knows carom-keep: $(dpkg-query -W -f='${Status}' carom-keep)"
left=()
while read -r path; do
  [ -f "$path" ] || [ -L "$path" ] && left+=("$path")
  [[ "$path" == */carom-keep* ]] && [ -d "$path" ] && left+=("$path/")
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "apt-get remove left ${left[*]}"
echo "test-deb: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) installed, played, removed without a trace in $(( $(date +%s) - started )) s"
