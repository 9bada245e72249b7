#!/usr/bin/env bash
# Pictures of the splash at 96 and 144 DPI, the options dialog at both, the
# launcher settings with a page of Japanese items, the batch editor, the
# hot-key box, the item selector, the folder import, the date-and-time
# window, the "?" input box and the clipboard report, for a person to look
# at (not a test; `make shots` runs it):
#   tests/win/screenshots.sh [folder [scene ...]]     (default build/shots)
# Needs a built build/win32 (or TOVREL_WIN32_DIR); uses Xvfb like tools/test.sh.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$top/build/shots}" && cd "${1:-$top/build/shots}" && pwd)"
shift || true
shots="${TOVREL_WIN32_DIR:-$top/build/win32}/tests/win/shots.exe"
rm -f "$out"/*.ready "$out"/*.done

. "$top/tools/wine-env.sh"
. "$top/tools/xvfb.sh"
trap '_xvfb_stop; wineserver -k >/dev/null 2>&1 || true' EXIT
_xvfb_start
wineserver -p

# In a Wine desktop of its own, Wine draws the frames and captions that a
# window manager would draw otherwise; the bare Xvfb display has none.
"$top/tools/wine-run.sh" explorer /desktop=tovrel-shots,1024x768 \
  "$(winepath -w "$shots")" "$(winepath -w "$out")" "$@" &
runner=$!
# The program names each picture with NAME.ready and goes on at NAME.done.
taken=0
while kill -0 "$runner" 2>/dev/null; do
  for ready in "$out"/*.ready; do
    [ -e "$ready" ] || continue
    name="$(basename "$ready" .ready)"
    sleep 0.5  # let it paint
    import -window root -display "$DISPLAY" "$out/$name.png"
    rm -f "$ready"
    touch "$out/$name.done"
    echo "$out/$name.png"
    taken=$((taken + 1))
  done
  sleep 0.2
done
wait "$runner"
echo "$taken pictures in $out"
