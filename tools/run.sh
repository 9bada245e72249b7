#!/usr/bin/env bash
# Starts the program under Wine on the caller's display, or on a virtual one.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
tools="$top/tools"
"$tools/wine-prefix.sh"
. "$tools/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then
  . "$tools/xvfb.sh"
  trap _xvfb_stop EXIT
  _xvfb_start
  echo "run: no display given; the program runs on the virtual display $DISPLAY"
fi
# Not exec: the virtual display, if any, goes when the program ends.
wine "$top/out/tovrel.exe" "$@"
