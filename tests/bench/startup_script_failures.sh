#!/usr/bin/env bash
# bench/startup/startup.sh when things go wrong: no display reachable, an X
# server that does not start, a program missing or showing no window, an
# interrupt. Each time the script must stop by itself with a message and
# status 1, and leave neither its X server, nor the program, nor scratch
# files behind. It runs from a scratch tree of its own: the script, the real
# program or a stand-in where the built programs lie, and stand-ins on PATH
# for cmake (the builds) and Xvfb.
# Usage: startup_script_failures.sh SOURCE_DIR VENTOLUX_BINARY
set -euo pipefail
source_dir=$(realpath "$1")
ventolux=$(realpath "$2")
unset QT_QPA_PLATFORM   # the real program must try the X display
failures=0
passed=0

tree=
new_case() {
  tree=$(mktemp -d)
  mkdir -p "$tree/bin" "$tree/tmp" "$tree/bench/startup" "$tree/build/startup-floor" "$tree/build/default/windows/shell"
  cp "$source_dir/bench/startup/startup.sh" "$tree/bench/startup/"
  printf '#!/bin/sh\nexit 0\n' > "$tree/bin/cmake"
  ln -s "$ventolux" "$tree/build/default/windows/shell/ventolux"
  chmod +x "$tree/bin/cmake"
}
# The first program measured (the floor's place).
floor_is() { ln -s "$1" "$tree/build/startup-floor/qt-floor"; }
# An X server stand-in that hands out display 65001, where no server
# listens, records its process id and stays until it is stopped.
unreachable_x() {
  printf '#!/bin/sh\necho $$ > "%s/xvfb.pid"\necho 65001 >&3\nexec sleep 600\n' "$tree" > "$tree/bin/Xvfb"
  chmod +x "$tree/bin/Xvfb"
}
# One that fails at once.
broken_x() {
  printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' > "$tree/bin/Xvfb"
  chmod +x "$tree/bin/Xvfb"
}
# A program that starts, records its process id and never shows a window.
windowless_program() {
  printf '#!/bin/sh\necho $$ > "%s/program.pid"\nexec sleep 600\n' "$tree" > "$tree/bin/windowless"
  chmod +x "$tree/bin/windowless"
  floor_is "$tree/bin/windowless"
}
# Starts the tree's startup.sh (one run, the window timeout given) with the
# stand-ins first on PATH and a private TMPDIR; its pid in $script_pid.
start_script() {
  PATH="$tree/bin:$PATH" TMPDIR="$tree/tmp" "$tree/bench/startup/startup.sh" 1 "$1" \
    >"$tree/stdout" 2>"$tree/stderr" &
  script_pid=$!
}
# Waits at most 60 s for the script; its status in $status.
finish_script() {
  status=
  for _ in $(seq 600); do
    kill -0 "$script_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$script_pid" 2>/dev/null; then
    kill -9 "$script_pid"
    status="still running after 60 s"
  fi
  local code=0
  wait "$script_pid" || code=$?
  [ -n "$status" ] || status=$code
}

check() {
  local name=$1 expected_message=$2 problem=
  [ "$status" = 1 ] || problem="status $status, not 1"
  grep -q -- "$expected_message" "$tree/stderr" || problem="$problem; no message matching '$expected_message'"
  local file pid
  for file in xvfb.pid program.pid; do
    [ -f "$tree/$file" ] || continue
    pid=$(cat "$tree/$file")
    if kill -0 "$pid" 2>/dev/null; then
      problem="$problem; ${file%.pid} (process $pid) still running"
      kill "$pid"
    fi
  done
  [ -z "$(ls -A "$tree/tmp")" ] || problem="$problem; scratch files left: $(ls -A "$tree/tmp")"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: ${problem#; }"
    sed 's/^/    stderr: /' "$tree/stderr"
    failures=$((failures + 1))
  else
    echo "ok: $name: $(grep '^startup.sh: ' "$tree/stderr" | head -1)"
    passed=$((passed + 1))
  fi
  rm -rf "$tree"
}

new_case; unreachable_x; floor_is "$ventolux"
start_script 30; finish_script
check "no display reachable" "^startup.sh: .* exited with status [1-9][0-9]* before showing its window \"Floor\""

new_case; broken_x; floor_is "$ventolux"
start_script 30; finish_script
check "X server does not start" "^startup.sh: Xvfb exited before it took a display: Fatal server error"

new_case; unreachable_x
start_script 30; finish_script
check "program missing" "^startup.sh: .*qt-floor exited with status 127 before showing its window"

new_case; unreachable_x; windowless_program
start_script 2; finish_script
check "no window within the time allowed" "^startup.sh: .* showed no window \"Floor\" within 2 s"

new_case; unreachable_x; windowless_program
start_script 60
for _ in $(seq 100); do [ -s "$tree/program.pid" ] && break; sleep 0.1; done
kill -TERM "$script_pid"
finish_script
check "interrupted while waiting for the window" "^startup.sh: interrupted"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
