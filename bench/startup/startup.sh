#!/usr/bin/env bash
# Side-by-side start-up and memory of ventolux against a minimal Qt Widgets
# program, on one private X server, plus the Calculate-to-painted and engine
# benchmarks, and the report tool against `cat`. With BEFORE_BUILD set to the
# build directory of another checkout (already built) the same is measured for
# both builds in one run, the starts taken in turns: floor, before, this tree.
# Builds with JOBS parallel jobs (default 6).
# Usage: [BEFORE_BUILD=DIR] bench/startup/startup.sh [RUNS [WINDOW_TIMEOUT_S]]
# (default 15 runs; a program that exits, or shows no window within
# WINDOW_TIMEOUT_S seconds, default 30, stops it with a message and status 1).
# However it ends, the X server and any program still running are stopped
# and the scratch files removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
window_timeout=${2:-30}
root=$PWD
jobs=${JOBS:-6}

scratch= xvfb_pid= program_pid=
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$program_pid"
  stop "$xvfb_pid"
  [ -z "$scratch" ] || rm -rf "$scratch"
}
trap cleanup EXIT
trap 'echo "startup.sh: interrupted" >&2; exit 1' INT TERM HUP
fail() { echo "startup.sh: $*" >&2; exit 1; }

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target ventolux ventolux-bench-paint ventolux-bench-engine ventolux-report >/dev/null
cmake -S bench/startup/floor -B build/startup-floor -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/startup-floor -j "$jobs" >/dev/null

builds=()
[ -n "${BEFORE_BUILD:-}" ] && builds+=("$(cd "$BEFORE_BUILD" && pwd)")
builds+=("$root/build/default")

scratch=$(mktemp -d)
# The parent-death signal stops the X server even when this script is killed
# outright, where no trap runs.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp \
  3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it took a display: $(tail -3 "$scratch/xvfb.log")"
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb took no display within 10 s"
export DISPLAY=:$(cat "$scratch/display")

# Prints "microseconds-to-mapped peak-rss-kB" for one start of $1, whose
# window is titled $2.
measure_once() {
  local program=$1 title=$2 workdir start end hwm status=0 begun=$SECONDS
  workdir=$(mktemp -d "$scratch/run.XXXXXX")
  start=$(date +%s%N)
  (cd "$workdir" && exec "$program") >"$scratch/program.log" 2>&1 &
  program_pid=$!
  # The checks besides xdotool are builtins: they start no process of their own.
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      wait "$program_pid" || status=$?
      program_pid=
      fail "$program exited with status $status before showing its window \"$title\" (display $DISPLAY): $(tail -3 "$scratch/program.log")"
    fi
    ((SECONDS - begun < window_timeout)) || fail "$program showed no window \"$title\" within $window_timeout s"
  done
  end=$(date +%s%N)
  sleep 0.5
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$program_pid/status")
  stop "$program_pid"
  program_pid=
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
: >"$scratch/floor"
for i in "${!builds[@]}"; do : >"$scratch/app$i"; done
for _ in $(seq "$runs"); do
  measure_once "$floor_program" "Floor" >>"$scratch/floor"
  for i in "${!builds[@]}"; do measure_once "${builds[$i]}/windows/shell/ventolux" "$chooser" >>"$scratch/app$i"; done
done

floor_us=$(cut -d' ' -f1 "$scratch/floor" | median)
floor_kb=$(cut -d' ' -f2 "$scratch/floor" | median)
echo "floor: start-up to mapped (median of $runs) ${floor_us} us, peak resident memory (median) ${floor_kb} kB"
for i in "${!builds[@]}"; do
  app_us=$(cut -d' ' -f1 "$scratch/app$i" | median)
  app_kb=$(cut -d' ' -f2 "$scratch/app$i" | median)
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
