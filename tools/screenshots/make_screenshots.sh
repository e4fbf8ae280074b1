#!/usr/bin/env bash
# Regenerates docs/screenshots/: a PNG of every window (the chooser, the three
# calculators with a calculated report, the converter, the five guidance
# windows, help, information and the user guide) and of the Mid calculator
# with the example sounding dropped on it, a loaded sounding's Sounding
# parameters and Hodograph windows, each drawn by the program's own
# widgets on a private X server; the hodograph and two Skew-T diagrams. Usage: tools/screenshots/make_screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
out=docs/screenshots
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" \
  --target ventolux-calculator-shots ventolux-shell-shots ventolux-guidance-shots ventolux-sounding-shot \
  ventolux-hodograph ventolux-parameters-shot ventolux-skewt >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() { xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$@" >/dev/null; }
run build/default/tools/screenshots/ventolux-calculator-shots "$scratch"
run build/default/tools/screenshots/ventolux-shell-shots "$scratch"
run build/default/tools/screenshots/ventolux-guidance-shots "$scratch"
run build/default/tools/screenshots/ventolux-sounding-shot "$scratch" docs/examples/oax-140616-1900.txt
run build/default/tools/screenshots/ventolux-parameters-shot "$scratch" sounding-parameters low \
  tests/fixtures/stations/tornadic_jan.txt

rm -rf "$out"
mkdir -p "$out"
# The same loaded sounding's Tools > Hodograph window.
cp "$scratch/sounding-parameters-hodograph.png" "$out/hodograph-window-sounding.png"
for name in low middle high sounding sounding-parameters chooser chooser-exit converter help information-wind-levels information-program-code guide; do
  cp "$scratch/$name.png" "$out/$name.png"
done
for name in tornadic BRNform EHIform qmax sr500; do
  cp "$scratch/window-$name.png" "$out/$name.png"
done
# The profile that ventolux-calculator-shots types into the middle window.
echo "150 10 180 25 200 30 220 35 240 40 250 45 255 50 240 25 260.5 30 2500" |
  build/default/tools/hodograph/ventolux-hodograph --category mid --output "$scratch/hodograph"
cp "$scratch/hodograph/line-0001.png" "$out/hodograph.png"
# Whole soundings: strong veering and a looping profile at the default size,
# weak shear at the smallest size, a 100+ kt jet wide.
soundings=tests/fixtures/soundings/hodograph
build/default/tools/hodograph/ventolux-hodograph --sounding --output "$scratch/hodograph-sounding" \
  "$soundings/veering.txt" "$soundings/looping.txt"
build/default/tools/hodograph/ventolux-hodograph --sounding --size 320x320 --output "$scratch/hodograph-small" \
  "$soundings/weak.txt"
build/default/tools/hodograph/ventolux-hodograph --sounding --size 2000x1200 --output "$scratch/hodograph-wide" \
  "$soundings/jet.txt"
cp "$scratch/hodograph-sounding/veering.png" "$out/hodograph-sounding-veering.png"
cp "$scratch/hodograph-sounding/looping.png" "$out/hodograph-sounding-looping.png"
cp "$scratch/hodograph-small/weak.png" "$out/hodograph-sounding-weak-320.png"
cp "$scratch/hodograph-wide/jet.png" "$out/hodograph-sounding-jet-2000x1200.png"
# Two of the example soundings as Skew-T diagrams: a capped one with its
# surface-based parcel, an elevated one with its most-unstable parcel.
build/default/tools/skewt/ventolux-skewt --output "$scratch/skewt" docs/examples/skewt/capped.txt
build/default/tools/skewt/ventolux-skewt --parcel mu --output "$scratch/skewt-mu" docs/examples/skewt/elevated.txt
cp "$scratch/skewt/capped.png" "$out/skewt-capped.png"
cp "$scratch/skewt-mu/elevated.png" "$out/skewt-elevated-mu.png"
ls "$out"
