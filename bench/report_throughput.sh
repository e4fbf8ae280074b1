#!/bin/sh
# Times ventolux-report on COUNT generated profiles of each category, against
# `cat` copying the same output bytes, REPS times; prints the median and, as
# the figure least disturbed by other work on a shared machine, the fastest.
# Several tools (say, two builds) are timed in turns in one run.
# Usage: [COUNT=100000] [REPS=5] bench/report_throughput.sh [PATH-TO-ventolux-report ...]
# With PROFILES=DIR the generated profiles are written to DIR/low.txt,
# DIR/mid.txt and DIR/high.txt and nothing is timed.
set -eu
[ $# -eq 0 ] && set -- build/default/tools/report/ventolux-report
count=${COUNT:-100000}
reps=${REPS:-5}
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

if [ -n "${PROFILES:-}" ]; then
    mkdir -p "$PROFILES"
    cp "$work/low.txt" "$work/mid.txt" "$work/high.txt" "$PROFILES/"
    exit 0
fi

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
fastest() { sort -n | head -n 1; }

for category in low mid high; do
    for mode in fixed-width --results-list --json; do
        flag=$mode
        [ "$mode" = fixed-width ] && flag=
        : >"$work/cat.times"
        n=0
        for tool in "$@"; do : >"$work/tool$n.times"; n=$((n + 1)); done
        for _ in $(seq "$reps"); do
            n=0
            for tool in "$@"; do
                start=$(now)
                "$tool" --category "$category" $flag "$work/$category.txt" >"$work/out$n.txt"
                end=$(now)
                echo $(((end - start) / 1000)) >>"$work/tool$n.times"
                n=$((n + 1))
            done
            start=$(now)
            cat "$work/out0.txt" >"$work/cat.txt"
            end=$(now)
            echo $(((end - start) / 1000)) >>"$work/cat.times"
        done
        cat_us=$(median <"$work/cat.times")
        cat_fastest=$(fastest <"$work/cat.times")
        bytes=$(wc -c <"$work/out0.txt")
        echo "$category ${mode#--}: $count profiles, $bytes bytes; cat median $cat_us us, fastest $cat_fastest us"
        n=0
        for tool in "$@"; do
            cmp -s "$work/out0.txt" "$work/out$n.txt" || echo "  (output of $tool differs from the first tool's)"
            tool_us=$(median <"$work/tool$n.times")
            tool_fastest=$(fastest <"$work/tool$n.times")
            awk -v t="$tool_us" -v c="$cat_us" -v f="$tool_fastest" -v cf="$cat_fastest" -v k="$count" -v name="$tool" \
                'BEGIN {printf "  %s: median %.2f us per profile (%.1f x cat), fastest %.2f us per profile (%.1f x cat)\n", name, t / k, t / c, f / k, f / cf}'
            n=$((n + 1))
        done
    done
done
