#!/usr/bin/env bash
# Side-by-side start-up and memory of ventolux against a minimal Qt Widgets
# program, on one private X server, plus the Calculate-to-painted and engine
# benchmarks. Usage: bench/startup/startup.sh [RUNS]   (default 15 runs)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
root=$PWD

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target ventolux ventolux-bench-paint ventolux-bench-engine >/dev/null
cmake -S bench/startup/floor -B build/startup-floor -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/startup-floor >/dev/null

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$displayfile")

# Prints "microseconds-to-mapped peak-rss-kB" for one start of $1, whose
# window is titled $2.
measure_once() {
  local program=$1 title=$2 workdir
  workdir=$(mktemp -d)
  local start end pid
  start=$(date +%s%N)
  (cd "$workdir" && exec "$program") &
  pid=$!
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  sleep 0.5
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$workdir"
  echo "$(( (end - start) / 1000 )) $hwm"
}

# Median of a column of numbers.
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

run_series() {
  local program=$1 title=$2 out=$3
  : > "$out"
  measure_once "$program" "$title" >/dev/null   # warm the caches once
  for _ in $(seq "$runs"); do measure_once "$program" "$title" >> "$out"; done
}

tmp=$(mktemp -d)
run_series "$root/build/startup-floor/qt-floor" "Floor" "$tmp/floor"
run_series "$root/build/default/windows/shell/ventolux" "Welcome to the Ventolux!" "$tmp/ventolux"

floor_us=$(cut -d' ' -f1 "$tmp/floor" | median)
app_us=$(cut -d' ' -f1 "$tmp/ventolux" | median)
floor_kb=$(cut -d' ' -f2 "$tmp/floor" | median)
app_kb=$(cut -d' ' -f2 "$tmp/ventolux" | median)

echo "start-up to mapped (median of $runs): floor ${floor_us} us, ventolux ${app_us} us, ratio $(awk -v a="$app_us" -v f="$floor_us" 'BEGIN {printf "%.2f", a/f}')"
echo "peak resident memory (median): floor ${floor_kb} kB, ventolux ${app_kb} kB, difference $(( ${app_kb%.*} - ${floor_kb%.*} )) kB"
echo "Calculate click to report painted:"
build/default/bench/paint/ventolux-bench-paint
echo "engine:"
build/default/bench/ventolux-bench-engine --benchmark_min_time=0.2
rm -rf "$tmp"
