#!/usr/bin/env bash
# Print through a real print system: a private CUPS scheduler with a PDF
# printer (the cups-pdf backend) as its default destination, the real
# program on a private X server, Print pressed with X input events, and the
# PDF that the printer makes read back: its pages and its text.
# Runs only as root (it installs the print server's packages and the
# backend reads its settings from /etc/cups); otherwise it is skipped.
# Usage: print_through_cups.sh VENTOLUX_BINARY REPORT_TOOL ARTEFACT_DIR
set -euo pipefail
ventolux=$(realpath "$1")
report_tool=$(realpath "$2")
artefacts=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }   # ctest's SKIP_RETURN_CODE

[ "$(id -u)" -eq 0 ] || skip "needs root: it installs CUPS and the cups-pdf backend, whose settings live in /etc/cups"
source "$here/../../scripts/packages.sh"
ventolux_install_packages "${VENTOLUX_PRINT_TEST_PACKAGES[@]}" >/dev/null
# Where AppArmor confines the backend, it reads only its system-wide settings
# and writes only into home folders and its spool, never into this test's folders.
if grep -qs '^/usr/lib/cups/backend/cups-pdf (enforce)' /sys/kernel/security/apparmor/profiles; then
  skip "AppArmor confines the cups-pdf backend to its system-wide settings"
fi

# The backend's output, spool and log, and the settings file that points it
# there (the backend looks for cups-pdf-INSTANCE.conf beside its own), named
# by this run's process id. What a run killed outright left behind goes first.
for stale in /etc/cups/cups-pdf-ventolux-test-*.conf; do
  [ -e "$stale" ] || continue
  pid=${stale##*-test-}
  pid=${pid%.conf}
  kill -0 "$pid" 2>/dev/null || rm -rf "$stale" "/var/spool/cups-pdf/ventolux-test-$pid"
done
instance=ventolux-test-$$
out=/var/spool/cups-pdf/$instance
backend_conf=/etc/cups/cups-pdf-$instance.conf
work= cupsd_pid= xvfb_pid= wm_pid= app_pid=
step=0

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$app_pid"
  stop "$cupsd_pid"
  stop "$wm_pid"
  stop "$xvfb_pid"
  if [ -n "$work" ]; then
    cp "$work"/log/* "$artefacts/" 2>/dev/null || true
    rm -rf "$work"
  fi
  rm -rf "$out" "$backend_conf"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

rm -rf "$artefacts" "$out"
mkdir -p "$artefacts"
mkdir -m 0700 "$out"
work=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; [ -n "$xvfb_pid" ] && shot failure; exit 1; }
shot() { step=$((step + 1)); import -window root "$artefacts/$(printf '%02d' $step)-$1.png" || true; }

# --- The print server: its own settings, spool, logs and socket. ---
mkdir -p "$work"/{etc/ppd,spool/tmp,cache,state,log,run,home}
chmod 0755 "$work" "$work"/*
cat > "$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
SystemGroup root
User lp
Group lp
CONF
cat > "$work/etc/cupsd.conf" <<CONF
LogLevel debug
Listen $work/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$backend_conf" <<CONF
Out $out
Spool $out/spool
Log $out
Grp root
CONF
# Every CUPS client below (lpadmin, lpstat, the program) talks to this
# server only, and reads no lpoptions or client.conf of the machine's.
export CUPS_SERVER=$work/run/cups.sock CUPS_SERVERROOT=$work/etc
unset LPDEST PRINTER
# The parent-death signal ends the server even when this script is killed
# outright, where no trap runs.
setpriv --pdeathsig TERM /usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 300); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || fail "the print server exited: $(tail -3 "$work/log/error_log" 2>/dev/null)"
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fail "the print server did not start within 30 s"
# The cairo renderer keeps the report's font, so the PDF's text reads back.
lpadmin -p VentoluxPDF -E -v "cups-pdf:/$instance" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
  -o pdftops-renderer-default=pdftocairo 2>/dev/null
lpadmin -d VentoluxPDF
[ "$(lpstat -d)" = "system default destination: VentoluxPDF" ] || fail "the PDF queue is not the default: $(lpstat -d)"

# --- The program on a private X server with a window manager. ---
setpriv --pdeathsig TERM Xvfb -displayfd 6 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 6>"$work/display" 2>"$work/log/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it took a display: $(tail -3 "$work/log/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb took no display within 30 s"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/log/openbox.log" 2>&1 &
wm_pid=$!
# Without the window manager windows get no activation: wait for it rather
# than go on without it.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || fail "the window manager did not start within 30 s"

wait_window() {
  local title=$1 id
  for _ in $(seq 600); do   # 30 s: the machine may be busy with builds
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  fail "no window titled '$title'"
}
click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.05 click 1
  sleep 0.2
}
# Makes the window the active one and waits until the window manager says
# it is: keys typed before that would go to another window.
activate() {
  local id=$1
  for _ in $(seq 60); do   # 30 s
    xdotool windowactivate "$id" >/dev/null 2>&1 || true
    for _ in 1 2 3 4 5; do
      [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && { sleep 0.2; return 0; }
      sleep 0.1
    done
  done
  fail "window $id did not become active (active $(xdotool getactivewindow 2>/dev/null))"
}

# The next PDF the printer makes: waits until the job has left the queue and
# its file is complete, then moves it to $1.
collect_pdf() {
  local target=$1 pdf=
  for _ in $(seq 1800); do   # 3 min: the filters run under the same load
    pdf=$(find "$out" -maxdepth 1 -name '*.pdf' | head -1)
    if [ -n "$pdf" ] && [ -z "$(lpstat -o VentoluxPDF)" ]; then
      mv "$pdf" "$target"
      return 0
    fi
    sleep 0.1
  done
  fail "no PDF arrived from the printer (queue: $(lpstat -o VentoluxPDF))"
}

cd "$work"
HOME=$work/home "$ventolux" >"$work/log/ventolux.log" 2>&1 &
app_pid=$!
chooser=$(wait_window "Welcome to the Ventolux!")
sleep 0.3
activate "$chooser"
click "$chooser" 92 148                               # Continue, Mid preselected
middle=$(wait_window "The Ventolux-Mid Elevation")
activate "$middle"
# Whole numbers, so that Calculate's rewriting of the fields leaves them as
# they are and every further Calculate appends the very same report.
profile=(160 15 190 25 210 30 240 35 250 45 255 50 260 60 240 28 250 20 2500)
for text in "${profile[@]}"; do
  xdotool type --delay 20 "$text"
  xdotool key Return
done
menu=$(xdotool getwindowgeometry "$middle" | awk '/Geometry/ {split($2, s, "x"); print s[2] - 456}')
calculate() { click "$middle" 312 $((menu + 316)); }
print_button() { click "$middle" 364 $((menu + 388)); }
printf '%s\n' "${profile[*]}" | "$report_tool" --category mid > "$work/report.txt"

# A PDF's text with blanks collapsed and empty lines dropped, beside the
# report's lines treated the same (the spacer lines print no glyph).
normalise() { tr -d '\f\r' | sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | grep -v '^$' || true; }
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
first_line() { normalise < "$work/report.txt" | head -1; }
last_line() { normalise < "$work/report.txt" | tail -1; }

# The job's pages hold the report's lines, in order, in the monospaced face.
check_job() {
  local pdf=$1 copies=$2 expected
  expected=$(for _ in $(seq "$copies"); do normalise < "$work/report.txt"; done)
  [ "$(pdftotext -layout "$pdf" - | normalise)" = "$expected" ] || {
    pdftotext -layout "$pdf" - | normalise | diff <(echo "$expected") - | head -20 >&2
    fail "$pdf does not hold $copies report(s) line for line"
  }
  [ "$(pdftotext -layout -l 1 "$pdf" - | normalise | head -1)" = "$(first_line)" ] ||
    fail "$pdf does not start with the report's first line"
  [ "$(pdftotext -layout -f "$(pages "$pdf")" "$pdf" - | normalise | tail -1)" = "$(last_line)" ] ||
    fail "$pdf does not end with the report's last line on its last page"
  pdffonts "$pdf" | tail -n +3 | awk '{print $1}' | grep -q 'LiberationMono$' ||
    fail "$pdf is not printed in the monospaced face: $(pdffonts "$pdf")"
}

calculate
shot one-report
print_button
collect_pdf "$artefacts/one-report.pdf"
[ "$(pages "$artefacts/one-report.pdf")" -eq 1 ] || fail "one report printed on $(pages "$artefacts/one-report.pdf") pages"
check_job "$artefacts/one-report.pdf" 1

calculate
calculate
shot three-reports
print_button
collect_pdf "$artefacts/three-reports.pdf"
three=$(pages "$artefacts/three-reports.pdf")
[ "$three" -ge 2 ] || fail "three reports (159 lines) printed on one page"
check_job "$artefacts/three-reports.pdf" 3
echo "printed through CUPS: one report on 1 page, three reports on $three pages; PDFs in $artefacts"
