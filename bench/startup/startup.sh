#!/usr/bin/env bash
# Side-by-side start-up and memory of ventolux against a minimal Qt Widgets
# program, on one private X server, plus the Calculate-to-painted, report tool
# and engine benchmarks. With BEFORE_BUILD (the build directory of another
# checkout, already built) the same is measured for both builds in one run,
# the starts taken in turns: floor, before, this tree.
# Usage: bench/startup/startup.sh [RUNS] [BEFORE_BUILD]   (default 15 runs)
# Builds with JOBS parallel jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
before=${2:-}
root=$PWD
jobs=${JOBS:-6}

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target ventolux ventolux-bench-paint ventolux-bench-engine ventolux-report >/dev/null
cmake -S bench/startup/floor -B build/startup-floor -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/startup-floor -j "$jobs" >/dev/null

builds=()
[ -n "$before" ] && builds+=("$(cd "$before" && pwd)")
builds+=("$root/build/default")

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
tmp=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$displayfile" "$tmp"' EXIT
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
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window was mapped" >&2; exit 1; }
  done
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

floor_program="$root/build/startup-floor/qt-floor"
chooser="Welcome to the Ventolux!"
# Warm the caches once, then take the starts in turns.
measure_once "$floor_program" "Floor" >/dev/null
for i in "${!builds[@]}"; do measure_once "${builds[$i]}/windows/shell/ventolux" "$chooser" >/dev/null; done
: >"$tmp/floor"
for i in "${!builds[@]}"; do : >"$tmp/app$i"; done
for _ in $(seq "$runs"); do
  measure_once "$floor_program" "Floor" >>"$tmp/floor"
  for i in "${!builds[@]}"; do measure_once "${builds[$i]}/windows/shell/ventolux" "$chooser" >>"$tmp/app$i"; done
done

floor_us=$(cut -d' ' -f1 "$tmp/floor" | median)
floor_kb=$(cut -d' ' -f2 "$tmp/floor" | median)
echo "floor: start-up to mapped (median of $runs) ${floor_us} us, peak resident memory (median) ${floor_kb} kB"
for i in "${!builds[@]}"; do
  app_us=$(cut -d' ' -f1 "$tmp/app$i" | median)
  app_kb=$(cut -d' ' -f2 "$tmp/app$i" | median)
  echo "${builds[$i]}:"
  echo "  start-up to mapped ${app_us} us, ratio to the floor $(awk -v a="$app_us" -v f="$floor_us" 'BEGIN {printf "%.2f", a/f}')"
  echo "  peak resident memory ${app_kb} kB, floor + $(( ${app_kb%.*} - ${floor_kb%.*} )) kB"
done
echo "Calculate click to report painted:"
for build in "${builds[@]}"; do
  echo " $build:"
  "$build/bench/paint/ventolux-bench-paint"
done
echo "report tool (text layouts and JSON):"
tools=()
for build in "${builds[@]}"; do tools+=("$build/tools/report/ventolux-report"); done
bench/report_throughput.sh "${tools[@]}"
echo "engine:"
for build in "${builds[@]}"; do
  echo " $build:"
  "$build/bench/ventolux-bench-engine" --benchmark_min_time=0.2
done
