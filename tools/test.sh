#!/usr/bin/env bash
# Builds both configurations and runs every test: the core natively, the core
# and the Win32 layer under Wine, and the program itself end to end.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs"
cmake --preset native -DTOVREL_WIN32_DIR="$top/build/win32" >/dev/null
cmake --build build/native -j"$jobs"
mkdir -p out && cp build/win32/src/win/tovrel.exe out/tovrel.exe

tools/wine-prefix.sh
. tools/wine-env.sh
. tools/xvfb.sh
trap '_xvfb_stop; wineserver -k >/dev/null 2>&1 || true' EXIT
_xvfb_start
# One wineserver for the whole run: each test pays Wine's start-up only once.
# Its service processes start here, away from CTest's output pipes, which
# they would otherwise hold open after their test has ended.
wineserver -p
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

ctest --test-dir build/native --output-on-failure "$@"
