# Shared by the end-to-end scripts: a fresh program folder, starting and
# ending the resident program, the checks, and the screenshots kept for a
# person to look at in the artifacts folder. The probe names controls as the
# forms do ("frmPop.lstItem", "IDOK"; see probe.cpp).
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$top/tools/wine-env.sh"
failures=0
exe="$1"
probe_exe="${PROBE_EXE:-$(dirname "$exe")/../../tests/e2e/probe.exe}"
artifacts="${TOVREL_ARTIFACTS:-$top/build/e2e-artifacts}"
mkdir -p "$artifacts"

probe() { wine "$probe_exe" "$@"; }

shot() {  # name [ImageMagick options, e.g. a crop]: the screen as artifacts/name.png
  import -window root "${@:2}" "$artifacts/$1.png" 2>/dev/null || true
}

fresh_folder() {  # a new program folder holding only the program
  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  mkdir -p "$dir/$1"
  cp "$exe" "$dir/$1/tovrel.exe"
  echo "$dir/$1"
}

wait_gone() {  # pid, tenths of a second
  local i
  for i in $(seq 1 "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

start_program() {  # folder; waits until the edge window is armed
  wine "$1/tovrel.exe" &
  program_pid=$!
  probe window TovrelEdge - 20000
}

stop_program() {  # as Windows ending the session would
  probe endsession TovrelResident Tovrel >/dev/null 2>&1
  wait_gone "$program_pid" 100 || kill -9 "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}

control_menu() {  # a right click on the top edge; waits for the control menu
  xdotool mousemove 300 0 click 3
  probe window "#32768" - 5000
}

open_from_control_menu() {  # key, window class, title: that entry of the control menu, and its window
  control_menu || return 1
  sleep 0.3
  xdotool key "$1"
  probe window "$2" "$3" 5000
}

check() {  # name, status
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

check_bytes() {  # name, file, expected content (printf format)
  local expected
  expected=$(printf "$3" | od -An -c)
  if [ ! -f "$2" ]; then
    echo "FAIL $1: $2 was not written"; failures=$((failures + 1)); return
  fi
  if [ "$(od -An -c < "$2")" != "$expected" ]; then
    echo "FAIL $1: unexpected content of $2:"; od -c "$2" | head -20; failures=$((failures + 1)); return
  fi
  echo "ok   $1"
}

finish() {
  echo "checks failed: $failures"
  [ "$failures" -eq 0 ]
}
