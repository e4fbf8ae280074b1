#!/bin/sh
# Instructions per profile of ventolux-report under callgrind, on COUNT
# profiles of each category from report_throughput.sh's generator (fixed-width
# output): on a shared machine the one measure steady enough to tell a few per
# cent apart. Several tools (say, two builds) are measured on the same files.
# Usage: [COUNT=10000] bench/report_instructions.sh [PATH-TO-ventolux-report ...]
set -eu
[ $# -eq 0 ] && set -- build/default/tools/report/ventolux-report
count=${COUNT:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
COUNT=$count PROFILES=$work "$(dirname "$0")/report_throughput.sh"
for tool in "$@"; do
    line="$tool:"
    for category in low mid high; do
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
            "$tool" --category "$category" "$work/$category.txt" >/dev/null 2>"$work/valgrind.log"
        total=$(awk '/^(summary|totals):/ {print $2; exit}' "$work/callgrind.out")
        line="$line $category $((total / count))"
    done
    echo "$line instructions per profile"
done
