#!/usr/bin/env bash
# same-seed-dumps.sh GAME SCENE SEED [OTHER_SEED]: two headless runs of SCENE with --seed SEED write the same
# dump, byte for byte; given OTHER_SEED, a run with that seed writes a different one.
set -u
game=$1 scene=$2 seed=$3 other=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { "$game" --headless --scene "$scene" --seed "$1" --frames 300 --dump "$dir/$2.json" >"$dir/$2.log" 2>&1 ||
        { cat "$dir/$2.log"; echo "the run with --seed $1 failed"; exit 1; }; }
run "$seed" first
run "$seed" second
if ! cmp -s "$dir/first.json" "$dir/second.json"; then
    diff "$dir/first.json" "$dir/second.json" | head -20
    echo "$scene: two runs with --seed $seed wrote different dumps"
    exit 1
fi
if [ -n "$other" ]; then
    run "$other" other
    if cmp -s "$dir/first.json" "$dir/other.json"; then
        echo "$scene: --seed $seed and --seed $other wrote the same dump"
        exit 1
    fi
fi
echo "$scene: --seed $seed repeats${other:+, --seed $other differs}"
