#!/usr/bin/env bash
# Builds the libFuzzer target into BUILD_DIR when needed and fuzzes it for
# SECONDS on a copy of the committed seed corpus (the committed corpus never
# grows). Exits non-zero on any finding: a crash, a broken invariant, a
# sanitizer report, a leak, a timeout or running out of memory. Needs no
# display; works as root.
#
#   tests/fuzz/run_fuzz.sh BUILD_DIR SECONDS
#
# A finding is kept under BUILD_DIR/run/findings/; replay it with
#   BUILD_DIR/ventolux_fuzz BUILD_DIR/run/findings/crash-...
set -euo pipefail

if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ || $2 -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build_dir=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

compiler=
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null; then
    compiler=$(command -v "$candidate")
    break
  fi
done
if [[ -z $compiler ]]; then
  echo "run_fuzz: clang++ not found (Debian package clang-14)" >&2
  exit 2
fi

if [[ ! -f $build_dir/build.ninja ]]; then
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
fi
cmake --build "$build_dir" --target ventolux_fuzz

run_dir=$build_dir/run
rm -rf "$run_dir"
mkdir -p "$run_dir/findings"
cp -R "$here/corpus" "$run_dir/corpus"
log=$run_dir/fuzz.log

echo "run_fuzz: fuzzing for $seconds s on $(ls "$run_dir/corpus" | wc -l) seed inputs; log in $log"
status=0
UBSAN_OPTIONS=print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS} \
  "$build_dir/ventolux_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$run_dir/findings/" \
  "$run_dir/corpus" >"$log" 2>&1 || status=$?

findings=$(find "$run_dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
  -o -name 'oom-*' \) | sort)
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "run_fuzz: ${executions:-?} executions, corpus grown to $(ls "$run_dir/corpus" | wc -l) inputs"

if [[ $status -ne 0 || -n $findings ]]; then
  echo "run_fuzz: FAILED (fuzzer status $status)" >&2
  grep -E 'INVARIANT BROKEN|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY' "$log" >&2 || true
  tail -n 40 "$log" >&2
  if [[ -n $findings ]]; then
    echo "run_fuzz: reproducers (replay with $build_dir/ventolux_fuzz FILE):" >&2
    echo "$findings" >&2
  fi
  exit 1
fi
echo "run_fuzz: no findings"
