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

bench/startup/measure_startup.sh "$runs" "$root/build/startup-floor/qt-floor" \
  "$root/build/default/windows/shell/ventolux"
echo "Calculate click to report painted:"
build/default/bench/paint/ventolux-bench-paint
echo "engine:"
build/default/bench/ventolux-bench-engine --benchmark_min_time=0.2
