# Sourced: starts a virtual X display for the tests unless one is wanted from
# the caller (TOVREL_USE_DISPLAY=1), and stops it when the shell exits.
_xvfb_start() {
  if [ "${TOVREL_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    _XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "xvfb: could not start a virtual display" >&2
  return 1
}
_xvfb_stop() {
  [ -n "${_XVFB_PID:-}" ] && kill "$_XVFB_PID" 2>/dev/null || true
}
