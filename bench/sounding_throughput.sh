#!/bin/sh
# Times ventolux-sounding on COUNT generated sounding files of each format
# (SPC text, TEXT:LIST page, CSV; about 90 rows each) and on all of them at
# once, and compares its peak memory on 10 files with that on all of them
# (through GNU time, /usr/bin/time, when it is installed).
# Usage: bench/sounding_throughput.sh [PATH-TO-ventolux-sounding] [COUNT]
set -eu
tool=${1:-build/default/tools/sounding/ventolux-sounding}
count=${2:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$tool" "$count" "$work" <<'PY'
import os, random, subprocess, sys, time

tool, count, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rng = random.Random(20261220)

def sounding():
    """Rows from 980 mb up to 100 mb: veering, strengthening winds, a warm moist surface."""
    rows = []
    p, surface = 1013.0, rng.uniform(940, 990)
    t0, td0 = rng.uniform(20, 32), rng.uniform(12, 24)
    direction, speed = rng.uniform(120, 190), rng.uniform(5, 15)
    while p >= 100:
        if p > surface:
            rows.append((p, 8 * (1013 - p), None, None, None, None))
        else:
            height = 44330 * (1 - (p / 1013.25) ** 0.1903)
            t = t0 - 6.5e-3 * height
            rows.append((p, height, t, min(t, td0 - 8e-3 * height), direction % 360, speed))
            direction += rng.uniform(0, 6)
            speed += rng.uniform(0, 2)
        p -= rng.uniform(5, 15)
    return rows

def spc(rows):
    out = ["%TITLE%", " XYZ   261220/1200", "", "   LEVEL HGHT TEMP DWPT WDIR WSPD", "%RAW%"]
    for r in rows:
        out.append(", ".join("%10.2f" % (-9999 if v is None else v) for v in r))
    return "\n".join(out + ["%END%", ""])

def page(rows):
    out = ["<HTML>", "<H2>72558 XYZ Town Observations at 12Z 20 Dec 2026</H2>", "<PRE>", "-" * 77,
           "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV",
           "    hPa     m      C      C      %    g/kg    deg   knot     K      K      K ", "-" * 77]
    for p, h, t, td, d, s in rows:
        cell = lambda v, f: " " * 7 if v is None else f % v
        out.append(cell(p, "%7.1f") + cell(h, "%7d") + cell(t, "%7.1f") + cell(td, "%7.1f") + " " * 14 +
                   cell(d, "%7d") + cell(s, "%7d"))
    return "\n".join(out + ["</PRE>", "</HTML>", ""])

def csv(rows):
    out = ["pressure,height,temperature,dewpoint,direction,speed"]
    for r in rows:
        out.append(",".join("" if v is None else "%.1f" % v for v in r))
    return "\n".join(out + [""])

files = {"spc": [], "page": [], "csv": []}
for i in range(count):
    rows = sounding()
    for name, write in (("spc", spc), ("page", page), ("csv", csv)):
        path = os.path.join(work, "%s%05d.txt" % (name, i))
        with open(path, "w") as f:
            f.write(write(rows))
        files[name].append(path)

def run(paths):
    start = time.perf_counter()
    done = subprocess.run([tool, "--category", "mid"] + paths, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("ventolux-sounding failed: " + done.stderr.decode()[:500])
    return seconds

def peak_kb(paths):
    """Peak resident memory of the tool itself, from GNU time's %M."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M", tool, "--category", "mid"] + paths,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(done.stderr.split()[-1])

everything = files["spc"] + files["page"] + files["csv"]
for name, paths in files.items():
    seconds = run(paths)
    print("%-4s %6d files in %6.3f s: %8.0f files/s" % (name, len(paths), seconds, len(paths) / seconds))
seconds = run(everything)
print("all  %6d files in %6.3f s: %8.0f files/s" % (len(everything), seconds, len(everything) / seconds))
if os.access("/usr/bin/time", os.X_OK):
    print("peak resident memory: %d kB on 10 files, %d kB on %d files" %
          (peak_kb(everything[:10]), peak_kb(everything), len(everything)))
else:
    print("peak resident memory: not measured (/usr/bin/time is not installed)")
PY
