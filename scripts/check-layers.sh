#!/usr/bin/env bash
# What the build cannot see about the layers. Every folder shares the src/ include root, so a
# header of a layer above compiles anywhere; and the system include folder reaches some
# third-party headers without the include paths only the engine is given (SDL2/, nlohmann/,
# epoxy/, GL/, stb/, recastnavigation/). The rest the build enforces: third-party headers named
# as the engine names them fail to compile elsewhere, and core/ links on its own (its tests link
# nothing else).
set -u
cd "$(dirname "$0")/../src"
system_third_party='#include *<(SDL2/|bullet/|recastnavigation/|stb/|nlohmann/|epoxy/|GL/)'
game="flow launcher shell enemies tools hud economy shop save services audio"
status=0
report() { echo "layering: $1"; status=1; }
check() {  # folder, what it must not include (an extended regex), what it may include
  [ -d "$1" ] || return 0
  local hits
  hits=$(grep -rnE "$2" "$1" || true)
  [ -n "$hits" ] && report "$1 must include only $3:"$'\n'"$hits"
}
alternatives() { echo "$*" | sed 's/ /|/g'; }
check core "#include *\"($(alternatives engine scenes app $game))/|$system_third_party" "core/"
for dir in $game; do
  check "$dir" "#include *\"(engine|scenes|app)/|$system_third_party" "core/ and game folders"
done
check scenes "#include *\"($(alternatives app $game))/" "core/, engine/ and scenes/"
check engine "#include *\"($(alternatives scenes app $game))/" "core/, engine/ and third-party headers"
[ $status -eq 0 ] && echo "layering: ok"
exit $status
