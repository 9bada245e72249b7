#!/usr/bin/env bash
# Creates the project's Wine prefix once (a 32-bit prefix, Japanese locale).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.tovrel-ready" ]; then exit 0; fi
mkdir -p "$(dirname "$WINEPREFIX")"
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
touch "$WINEPREFIX/.tovrel-ready"
