#!/usr/bin/env bash
# check-includes.sh [ROOT]: the game's folders in their declared order, lowest
# first. A folder may include its own headers and those of the folders below
# it; an include of a folder above it, or of a folder the order does not
# name, fails the check with one line per include.
#
#   style       the look: palette, text styles, building blocks
#   foundation  logging, sound, small components, scene names, territory,
#               the single-instance bases, ToScreen
#   camera      the field's touch camera
#   session     the server session, its shared panels and the request frame
#   loader      the scene loader, which waits on the session
#   live        the deposit live channel
#   auth        the sign-in calls and the Google chain
#   login       the login screen
#   map         the map screen
#   field       the field scene: its controller, pumps, workers, in-field panels
#   fieldlife   the field's figures and wandering characters
#   account     the account panel of the map and the fields, its rows and page bars
#   tutorial    the map's and the field's tutorials
#   requests    the request families that hand their results to screens
#   scenes      the scenes, which place every screen's panels
#   boot        what the game registers with the engine
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
order=(style foundation camera session loader live auth login map field fieldlife account tutorial requests scenes boot)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

status=0
for dir in "$root"/game/*/; do
    folder=$(basename "$dir")
    if [[ -z ${rank[$folder]+set} ]]; then
        echo "game/$folder is not in the declared order (scripts/check-includes.sh)"
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        [[ $text =~ \"game/([^/\"]+)/ ]] || continue
        target=${BASH_REMATCH[1]}
        [[ $target == "$folder" ]] && continue
        if [[ -z ${rank[$target]+set} ]] || ((rank[$target] > rank[$folder])); then
            echo "${file#"$root"/}:$line: game/$folder includes game/$target, which is above it"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $status
