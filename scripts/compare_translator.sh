#!/bin/sh
# Times the translator of this tree against the one of an earlier revision on
# the same generated module, turn by turn in one run:
#   scripts/compare_translator.sh REVISION [MB] [ROUNDS]
# Needs the tree's build (make build); the earlier revision's translator is
# built in a temporary worktree that is removed afterwards.
set -eu
rev=${1:?usage: scripts/compare_translator.sh REVISION [MB] [ROUNDS]}
mb=${2:-10}
rounds=${3:-3}
top=$(git rev-parse --show-toplevel)
build=${BUILD:-$top/build}
cmake --build "$build" --target translate_file >/dev/null
work=$(mktemp -d)
trap 'git -C "$top" worktree remove --force "$work/tree" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
git -C "$top" worktree add --detach --quiet "$work/tree" "$rev"
cmake -S "$work/tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF -DZANDOR_WINDOWS=OFF >/dev/null
cmake --build "$work/build" --target translator >/dev/null
includes="-I$work/tree/translator -I$work/build/translator"
[ -d "$work/tree/common" ] && includes="$includes -I$work/tree/common"
# shellcheck disable=SC2086
c++ -std=c++20 -O2 -g -DNDEBUG $includes "$top/bench/TranslateFile.cpp" \
    "$work/build/translator/libtranslator.a" -o "$work/translate_file"
"$build/bench/translate_file" --generate "$mb" "$work/module.1s"
# The same program may run at quite different speeds from one start to the
# next here, so each round starts both anew and the last line gives the
# median round.
round=1
while [ "$round" -le "$rounds" ]; do
    printf '%s: ' "$rev"; "$work/translate_file" "$work/module.1s" 5 | tee -a "$work/old.txt"
    printf 'this tree: '; "$build/bench/translate_file" "$work/module.1s" 5 | tee -a "$work/new.txt"
    round=$((round + 1))
done
median() { sed 's/.*: //; s/ ms//' "$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)] " ms"}'; }
echo "median round: $rev $(median "$work/old.txt"), this tree $(median "$work/new.txt")"
