#!/bin/sh
# Times ventolux-report on COUNT generated profiles of each category and each
# output, against cat copying the same output bytes; the best of RUNS runs of
# each, since the machine may be busy with other work.
# Usage: bench/report_throughput.sh [PATH-TO-ventolux-report] [COUNT] [RUNS]
set -eu
tool=${1:-build/default/tools/report/ventolux-report}
count=${2:-100000}
runs=${3:-5}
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

# Best wall time in seconds of RUNS runs of the command given as arguments.
best() {
    python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(command, check=True)
    times.append(time.perf_counter() - start)
print("%.4f" % min(times))
PY
}

for category in low mid high; do
    for mode in "" --results-list --json; do
        tool_s=$(best sh -c '"$0" --category "$1" $2 "$3" >"$4"' \
            "$tool" "$category" "$mode" "$work/$category.txt" "$work/out.txt")
        cat_s=$(best sh -c 'cat "$0" >"$1"' "$work/out.txt" "$work/copy.txt")
        bytes=$(wc -c <"$work/out.txt")
        echo "$category ${mode:-fixed-width}: $count profiles, $bytes bytes:" \
            "tool $tool_s s ($(echo "scale=2; $tool_s * 1000000 / $count" | bc) us/profile)," \
            "cat $cat_s s, ratio $(echo "scale=1; $tool_s / $cat_s" | bc)"
    done
done
