#!/usr/bin/env bash
# check-includes-test.sh ROOT: the include-order check passes on the game's
# tree, and fails, naming the file, line and folders, on a copy of it with one
# upward include planted (a screen's controller reaching for the scenes).
set -euo pipefail
root=$1
"$root/scripts/check-includes.sh" "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/game" "$work/game"
printf '#include "game/scenes/GameScenes.h"\n' >> "$work/game/map/UIMainManager.h"
line=$(wc -l < "$work/game/map/UIMainManager.h")
if out=$("$root/scripts/check-includes.sh" "$work"); then
    echo "the planted upward include passed the check"
    exit 1
fi
expected="game/map/UIMainManager.h:$line: game/map includes game/scenes, which is above it"
if [[ $out != "$expected" ]]; then
    printf 'expected: %s\ngot:      %s\n' "$expected" "$out"
    exit 1
fi
