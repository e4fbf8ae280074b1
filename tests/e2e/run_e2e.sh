#!/usr/bin/env bash
# The whole program on a real X server, driven only with X input events:
# chooser, Continue, a profile typed with the keyboard, Calculate, Save,
# switching category and back, the menu bar from the keyboard, minimised
# windows that come back when shown, closing the calculator, Exit.
# Usage: run_e2e.sh VENTOLUX_BINARY REPORT_TOOL ARTEFACT_DIR
set -euo pipefail
ventolux=$1
report_tool=$2
artefacts=$3
rm -rf "$artefacts"
mkdir -p "$artefacts"
workdir=$(mktemp -d)
step=0
xvfb_pid= wm_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill $wm_pid $xvfb_pid 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; shot "failure" || true; exit 1; }
shot() { step=$((step + 1)); import -window root "$artefacts/$(printf '%02d' $step)-$1.png"; }

# A private X server with a window manager, so windows get real frames,
# activation and a close command.
Xvfb -displayfd 6 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 6>"$workdir/display" 2>"$artefacts/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$workdir/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it took a display: $(tail -3 "$artefacts/xvfb.log")"
  sleep 0.1
done
[ -s "$workdir/display" ] || fail "Xvfb took no display within 30 s"
export DISPLAY=:$(cat "$workdir/display")
openbox --sm-disable >"$artefacts/openbox.log" 2>&1 &
wm_pid=$!
# Without the window manager windows get no frames and no activation: wait
# for it rather than go on without it.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || fail "the window manager did not start within 30 s"

# Every wait below polls for its condition and gives up after $patience
# tenths of a second: under the sanitizers on a loaded machine the program
# takes seconds where it takes milliseconds alone.
patience=300

# The window id of the visible window with exactly this title.
wait_window() {
  local title=$1 id
  for _ in $(seq "$patience"); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "no window titled '$title'"
}
wait_gone() {
  local title=$1
  for _ in $(seq "$patience"); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$title' is still there"
}
# Clicks at x, y of a window's client area (the X window Qt draws into).
click() {
  local id=$1 x=$2 y=$3
  xdotool mousemove --window "$id" "$x" "$y" sleep 0.05 click 1
  sleep 0.2
}
# Makes the window the active one and waits until the window manager says
# it is: keys typed before that would go to another window.
activate() {
  local id=$1
  for _ in $(seq $((patience / 5))); do
    xdotool windowactivate "$id" >/dev/null 2>&1 || true
    for _ in 1 2 3 4 5; do
      [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && { sleep 0.2; return 0; }
      sleep 0.1
    done
  done
  fail "window $id did not become active (active $(xdotool getactivewindow 2>/dev/null))"
}
# "Iconic" while the window manager keeps the window minimised, else "Normal".
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
minimise() {
  local id=$1
  xdotool windowminimize --sync "$id" 2>/dev/null || xdotool windowminimize "$id"
  for _ in $(seq "$patience"); do [ "$(wm_state "$id")" = Iconic ] && return 0; sleep 0.1; done
  fail "window $id did not minimise"
}
# The window is back: not minimised, on screen and the active window.
expect_back() {
  local id=$1 what=$2
  for _ in $(seq "$patience"); do
    [ "$(wm_state "$id")" = Normal ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && return 0
    sleep 0.1
  done
  fail "$what did not come back (state $(wm_state "$id"), active $(xdotool getactivewindow 2>/dev/null))"
}
# Height of a calculator's menu bar: its X window is the menu bar and the
# 456-pixel client area.
menu_height() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {split($2, s, "x"); print s[2] - 456}'; }

cd "$workdir"
"$ventolux" >"$artefacts/ventolux.log" 2>&1 &
app_pid=$!

chooser=$(wait_window "Welcome to the Ventolux!")
# Inside its frame the chooser is the window's grey. Mapped is not yet
# painted: the spots are read again until the first paint has reached the
# screen, and only a colour that stays wrong fails.
grey_at() { [ "$1" = "srgb(192,192,192)" ] || [ "$1" = "grey75" ]; }
for _ in $(seq "$patience"); do
  import -window "$chooser" "$workdir/chooser.png"
  wrong=
  for spot in 10,80 240,80 128,132; do
    colour=$(convert "$workdir/chooser.png" -format "%[pixel:p{$spot}]" info:)
    grey_at "$colour" || wrong="$wrong $colour at $spot"
  done
  [ -z "$wrong" ] && break
  sleep 0.1
done
[ -z "$wrong" ] || fail "the chooser's frame is not the window's grey:$wrong"
shot chooser-at-start
activate "$chooser"
click "$chooser" 92 148                               # Continue, Mid preselected
middle=$(wait_window "The Ventolux-Mid Elevation")
wait_gone "Welcome to the Ventolux!"
activate "$middle"
shot middle-empty

profile=(160 15 190 25 210 30 240 35 250 45 255 50 260 60 240 28.5 250.5 20 2500)
for text in "${profile[@]}"; do
  xdotool type --delay 20 "$text"
  xdotool key Return
done
menu=$(menu_height "$middle")
click "$middle" 312 $((menu + 316))                   # Calculate
shot middle-calculated

save_report() {
  click "$middle" 14 $((menu / 2))                    # File
  xdotool key Down Return                             # Save as .txt
  local box
  box=$(wait_window "The Ventolux")
  shot save-message
  activate "$box"
  xdotool key Return
  wait_gone "The Ventolux"
}
rm -f shear.txt
save_report
printf '%s\n' "${profile[*]}" | "$report_tool" --category mid | sed 's/$/\r/' > expected.txt
cmp shear.txt expected.txt || fail "shear.txt differs from the report tool's lines"
cp shear.txt "$artefacts/shear.txt"

# Elevation > Low > Continue, then Elevation > Mid > Continue.
click "$middle" "${ELEVATION_MENU_X:-55}" $((menu / 2))   # Elevation
chooser=$(wait_window "Welcome to the Ventolux!")
activate "$chooser"
click "$chooser" 60 48                                # Low
click "$chooser" 92 148                               # Continue
low=$(wait_window "The Ventolux-Low Elevation")
wait_gone "The Ventolux-Mid Elevation"
shot low-empty
activate "$low"
click "$low" "${ELEVATION_MENU_X:-55}" $(( $(menu_height "$low") / 2 ))
chooser=$(wait_window "Welcome to the Ventolux!")
activate "$chooser"
click "$chooser" 92 148                               # Continue with Mid
middle=$(wait_window "The Ventolux-Mid Elevation")
activate "$middle"
shot middle-again
rm -f shear.txt
save_report
cmp shear.txt expected.txt || fail "the Mid window did not keep its report"

# From the keyboard: F10, along to Tools, down to the converter, Enter.
activate "$middle"
xdotool key --delay 100 F10 Right Right Down Down Return
converter=$(wait_window "Wind Speed Converter")
shot converter-from-keyboard
# A minimised converter comes back when it is chosen again.
minimise "$converter"
activate "$middle"
xdotool key --delay 100 F10 Right Right Down Down Return
expect_back "$converter" "the minimised converter"
shot converter-back
click "$converter" 112 164                            # Close
wait_gone "Wind Speed Converter"

# A lone Alt reaches the menu bar too: Left wraps round to Help, Enter opens
# it; Enter on the help window's focused Information button presses it.
activate "$middle"
xdotool key alt
sleep 0.2
xdotool key --delay 100 Left Return
help=$(wait_window "The Ventolux-Help")
activate "$help"
xdotool key Return
information=$(wait_window "The Ventolux-Information")
activate "$information"
xdotool key F10
sleep 0.8
shot information-hide-tooltip
xdotool key Return                                    # the entry without caption: hide
wait_gone "The Ventolux-Information"
activate "$help"
xdotool key --clearmodifiers alt+F4
wait_gone "The Ventolux-Help"

# The chooser, opened from the menu and minimised, is still the way out:
# the window manager's close of the calculator brings it back offering Exit.
activate "$middle"
click "$middle" "${ELEVATION_MENU_X:-55}" $((menu / 2))   # Elevation
chooser=$(wait_window "Welcome to the Ventolux!")
minimise "$chooser"
activate "$middle"
xdotool key --clearmodifiers alt+F4
wait_gone "The Ventolux-Mid Elevation"
chooser=$(wait_window "Welcome to the Ventolux!")
expect_back "$chooser" "the minimised chooser"
sleep 0.3
shot chooser-with-exit
activate "$chooser"
click "$chooser" 192 148                              # Exit
# Under the leak checker the exit takes seconds: it scans the heap first.
for _ in $(seq "$patience"); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running after Exit"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
if xdotool search --onlyvisible --name "Ventolux" >/dev/null 2>&1; then fail "a window is left on screen"; fi
shot after-exit
echo "end-to-end scenario passed; screenshots in $artefacts"
