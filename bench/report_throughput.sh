#!/bin/sh
# Times ventolux-report on 100,000 profiles of each category.
# Usage: bench/report_throughput.sh [PATH-TO-ventolux-report] [COUNT]
set -eu
tool=${1:-build/default/tools/report/ventolux-report}
count=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Profiles that vary from line to line: directions veering with height,
# speeds growing, storms and CAPE changing.
for category in low mid high; do
    levels=7
    [ "$category" = high ] && levels=6
    python3 - "$count" "$levels" >"$work/$category.txt" <<'PY'
import random, sys
count, levels = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(20260101)
out = []
for _ in range(count):
    texts = []
    direction = rng.uniform(90, 200)
    speed = rng.uniform(0, 20)
    for _ in range(levels):
        texts += ["%.1f" % direction, "%.1f" % speed]
        direction += rng.uniform(0, 40)
        speed += rng.uniform(0, 12)
    texts += ["%.0f" % rng.uniform(200, 300), "%.1f" % rng.uniform(5, 40)]
    texts += ["%.1f" % rng.uniform(200, 300), "%.0f" % rng.uniform(5, 40)]
    texts += ["%.0f" % rng.uniform(0, 5000)]
    out.append(" ".join(texts))
print("\n".join(out))
PY
done

for category in low mid high; do
    for mode in "" --results-list --json; do
        start=$(date +%s.%N)
        "$tool" --category "$category" $mode "$work/$category.txt" >"$work/out.txt"
        end=$(date +%s.%N)
        lines=$(wc -l <"$work/out.txt")
        echo "$category ${mode:-fixed-width}: $count profiles, $lines lines in" \
            "$(echo "$end - $start" | bc) s"
    done
done
