#!/usr/bin/env bash
# Fails when a layer includes what it must not: core/ and the game folders see neither engine/
# nor a third-party header; engine/ never sees the game folders or scenes/.
set -u
cd "$(dirname "$0")/../src"
third_party='#include *[<"](SDL|epoxy/|GL/|bt[A-Z]|Bullet|LinearMath|BulletCollision|BulletDynamics|Recast|Detour|DetourCrowd|nlohmann/|stb_)'
game="flow launcher shell enemies tools hud economy shop save services audio"
status=0
report() { echo "layering: $1"; status=1; }
for dir in core $game; do
  [ -d "$dir" ] || continue
  hits=$(grep -rnE "#include *\"engine/|#include *\"scenes/|$third_party" "$dir" || true)
  [ -n "$hits" ] && report "$dir must include only core/ and game folders:"$'\n'"$hits"
done
if [ -d engine ]; then
  pattern="#include *\"($(echo "$game scenes app" | sed 's/ /|/g'))/"
  hits=$(grep -rnE "$pattern" engine || true)
  [ -n "$hits" ] && report "engine must not include game folders, scenes or app:"$'\n'"$hits"
fi
[ $status -eq 0 ] && echo "layering: ok"
exit $status
