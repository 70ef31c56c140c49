#!/usr/bin/env python3
"""Names and counts the allocation call stacks a benchmark printed with SPIDER_ALLOCATION_TRACE=N.

    SPIDER_ALLOCATION_TRACE=300 build/bench/game/level_bench --benchmark_filter=Thicket 2> stacks.txt
    scripts/allocation-stacks.py stacks.txt [frames]

Frames come as "file:offset"; addr2line names them (a build with -g names them best)."""
import collections
import subprocess
import sys


def main():
    path = sys.argv[1]
    depth = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    stacks = [line.split()[1:1 + depth] for line in open(path) if line.startswith("ALLOCATION")]
    by_file = collections.defaultdict(set)
    for stack in stacks:
        for frame in stack:
            file, offset = frame.rsplit(":", 1)
            by_file[file].add(offset)
    names = {}
    for file, offsets in by_file.items():
        offsets = sorted(offsets)
        out = subprocess.run(["addr2line", "-f", "-C", "-e", file] + ["0x" + o for o in offsets],
                             capture_output=True, text=True).stdout.split("\n")
        for i, offset in enumerate(offsets):
            names[f"{file}:{offset}"] = out[2 * i] if 2 * i < len(out) else "?"
    counts = collections.Counter(tuple(names[f] for f in stack) for stack in stacks)
    for stack, count in counts.most_common():
        print(count)
        for name in stack:
            if not name.startswith(("std::", "__gnu_cxx::", "void std::")):
                print("    " + name[:160])


if __name__ == "__main__":
    main()
