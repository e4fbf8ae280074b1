#!/usr/bin/env bash
# The start-up benchmark when things go wrong: no display reachable, an X
# server that does not start, a program that shows no window, an interrupt.
# Each time the script must stop by itself with a message and status 1, and
# leave neither its X server, nor the program, nor scratch files behind.
# Stand-ins on PATH play the X server (and cmake for startup.sh itself).
# Usage: startup_script_failures.sh SOURCE_DIR VENTOLUX_BINARY
set -euo pipefail
source_dir=$(realpath "$1")
ventolux=$(realpath "$2")
measure=$source_dir/bench/startup/measure_startup.sh
unset QT_QPA_PLATFORM   # the real program must try the X display
failures=0

case_dir=
new_case() {
  case_dir=$(mktemp -d)
  mkdir -p "$case_dir/bin" "$case_dir/tmp"
}
# An X server stand-in: takes "display 65001", where no server listens,
# records its process id and stays until it is stopped.
unreachable_x() {
  cat > "$case_dir/bin/Xvfb" <<STUB
#!/bin/sh
echo \$\$ > "$case_dir/xvfb.pid"
echo 65001 >&3
exec sleep 600
STUB
  chmod +x "$case_dir/bin/Xvfb"
}
# One that fails at once, as without its libraries or with a broken setup.
broken_x() {
  printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' > "$case_dir/bin/Xvfb"
  chmod +x "$case_dir/bin/Xvfb"
}
# A program that starts, records its process id and never shows a window.
windowless_program() {
  printf '#!/bin/sh\necho $$ > "%s/program.pid"\nexec sleep 600\n' "$case_dir" > "$case_dir/bin/windowless"
  chmod +x "$case_dir/bin/windowless"
}

# Runs the command with the stand-ins first on PATH and a private TMPDIR,
# within 60 s; leaves its status in $status and its standard error in
# $case_dir/stderr.
run_case() {
  status=0
  PATH="$case_dir/bin:$PATH" TMPDIR="$case_dir/tmp" timeout 60 "$@" >"$case_dir/stdout" 2>"$case_dir/stderr" || status=$?
}

check() {
  local name=$1 expected_message=$2 problem=
  [ "$status" -eq 1 ] || problem="status $status, not 1"
  grep -q -- "$expected_message" "$case_dir/stderr" || problem="$problem; no message '$expected_message'"
  local file pid
  for file in xvfb.pid program.pid; do
    [ -f "$case_dir/$file" ] || continue
    pid=$(cat "$case_dir/$file")
    if kill -0 "$pid" 2>/dev/null; then
      problem="$problem; ${file%.pid} (process $pid) still running"
      kill "$pid"
    fi
  done
  [ -z "$(ls -A "$case_dir/tmp")" ] || problem="$problem; scratch files left: $(ls -A "$case_dir/tmp")"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: ${problem#; }"
    sed 's/^/    stderr: /' "$case_dir/stderr"
    failures=$((failures + 1))
  else
    echo "ok: $name: $(head -1 "$case_dir/stderr")"
  fi
  rm -rf "$case_dir"
}

new_case; unreachable_x
run_case "$measure" 1 "$ventolux" "$ventolux" 30
check "no display reachable" "exited with status [1-9][0-9]* before showing its window"

new_case; broken_x
run_case "$measure" 1 "$ventolux" "$ventolux" 30
check "X server does not start" "Xvfb exited before it took a display"

new_case; unreachable_x; windowless_program
run_case "$measure" 1 "$case_dir/bin/windowless" "$ventolux" 2
check "no window within the time allowed" "showed no window \"Floor\" within 2 s"

new_case; unreachable_x; windowless_program
PATH="$case_dir/bin:$PATH" TMPDIR="$case_dir/tmp" "$measure" 1 "$case_dir/bin/windowless" "$ventolux" 60 \
  >"$case_dir/stdout" 2>"$case_dir/stderr" &
script_pid=$!
for _ in $(seq 100); do [ -s "$case_dir/program.pid" ] && break; sleep 0.1; done
kill -TERM "$script_pid"
status=0
wait "$script_pid" || status=$?
check "interrupted while waiting for the window" "interrupted"

# startup.sh itself, its builds stood in for by a cmake that does nothing.
new_case; unreachable_x
printf '#!/bin/sh\nexit 0\n' > "$case_dir/bin/cmake"
chmod +x "$case_dir/bin/cmake"
run_case "$source_dir/bench/startup/startup.sh" 1
check "startup.sh with no display reachable" "before showing its window"

echo "$((5 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
