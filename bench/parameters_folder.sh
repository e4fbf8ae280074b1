#!/bin/sh
# Measures `ventolux-sounding --parameters` on a folder of generated
# soundings: the time per file on 1000 files, and the peak memory (GNU time's
# "Maximum resident set size") on 10 files and on 1000, which should be the
# same: one file is read and analysed at a time into reused storage.
# Each file is an SPC text sounding of ROWS rows (default 120, a sounding's
# mandatory and significant levels; 5000 is a second-by-second ascent) with
# a row below the ground, missing values written -9999 and a repeated pressure.
# Usage: bench/parameters_folder.sh [PATH-TO-ventolux-sounding] [ROWS]
set -eu
tool=${1:-build/default/tools/sounding/ventolux-sounding}
rows=${2:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$rows" <<'PY'
import math, os, random, sys
work, rows = sys.argv[1], int(sys.argv[2])
rng = random.Random(181)
for i in range(1000):
    surface = rng.uniform(900, 1000)
    t0, depression = rng.uniform(18, 34), rng.uniform(2, 12)
    lapse, turn, shear = rng.uniform(5.5, 8.5), rng.uniform(30, 150), rng.uniform(2, 8)
    lines = ["%TITLE%", " X%02d   261220/%02d00" % (i % 100, i % 24), "",
             "   LEVEL       HGHT       TEMP       DWPT       WDIR       WSPD", "-" * 67, "%RAW%",
             "%10.2f, %10.2f, %10.2f, %10.2f, %10.2f, %10.2f" % (surface + 15, 10, -9999, -9999, -9999, -9999)]
    span = math.log(surface / 100.0)
    for k in range(rows):
        p = surface * math.exp(-span * k / (rows - 1))
        z = 7600.0 * math.log(surface / p)
        t = t0 - lapse * min(z, 12000) / 1000.0
        td = t - depression - 1.5 * z / 1000.0
        direction = (150 + turn * min(z, 9000) / 9000.0) % 360
        speed = 8 + shear * z / 1000.0
        td_text = -9999 if k % 37 == 5 else td
        lines.append("%10.2f, %10.2f, %10.2f, %10.2f, %10.2f, %10.2f" % (p, z + 300, t, td_text, direction, speed))
        if k == rows // 3:
            lines.append(lines[-1])  # a repeated pressure, as archives have
    lines.append("%END%")
    with open(os.path.join(work, "s%04d.txt" % i), "w") as f:
        f.write("\n".join(lines) + "\n")
PY

measure() {
    # $1: how many files; prints the wall seconds and the peak resident kB.
    ls "$work"/s*.txt | head -n "$1" >"$work/list"
    /usr/bin/time -v -o "$work/time" "$tool" --parameters $(cat "$work/list") >"$work/out.csv"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    echo "$1 files: wall $wall, peak $peak kB, $(($(wc -l <"$work/out.csv") - 1)) rows"
}
echo "ventolux-sounding --parameters on $rows-row soundings"
measure 10
measure 1000
python3 - "$tool" "$work" <<'PY'
import glob, subprocess, sys, time
tool, work = sys.argv[1], sys.argv[2]
files = sorted(glob.glob(work + "/s*.txt"))
best = None
for _ in range(3):
    start = time.perf_counter()
    subprocess.run([tool, "--parameters"] + files, stdout=subprocess.DEVNULL, check=True)
    seconds = time.perf_counter() - start
    best = seconds if best is None else min(best, seconds)
print("per file (best of 3 runs over %d files): %.3f ms" % (len(files), 1000 * best / len(files)))
PY
