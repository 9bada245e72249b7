#!/usr/bin/env bash
# The programs as released: no debug information and no symbol table, the
# 32-bit one under 2 MB; the unstripped ones beside them keep both.
# Arguments: the 32-bit build's src/win folder, the 64-bit one's (optional).
set -uo pipefail
export LC_ALL=C  # objdump says "no symbols" in the language of the locale
failures=0
check() {  # name, status
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
examine() {  # folder, objdump, size limit in bytes (0: none)
  local program="$1/tovrel.exe" unstripped="$1/tovrel.unstripped.exe" dump="$2" limit="$3"
  [ -f "$program" ] && [ -f "$unstripped" ]
  check "$program and the unstripped one beside it" $?
  local sections symbols
  sections=$("$dump" -h "$program" 2>&1)
  ! grep -q '\.debug_' <<<"$sections"
  check "$program: no debug sections" $?
  symbols=$("$dump" -t "$program" 2>&1)
  grep -q 'no symbols' <<<"$symbols"
  check "$program: no symbol table" $?
  sections=$("$dump" -h "$unstripped" 2>&1)
  grep -q '\.debug_info' <<<"$sections"
  check "$unstripped: its debug information" $?
  if [ "$limit" -gt 0 ]; then
    local size
    size=$(stat -c %s "$program")
    [ "$size" -lt "$limit" ]
    check "$program: $size bytes, under $limit" $?
  fi
}
examine "$1" i686-w64-mingw32-objdump $((2 * 1024 * 1024))
if [ -n "${2:-}" ]; then examine "$2" x86_64-w64-mingw32-objdump 0; fi
echo "checks failed: $failures"
[ "$failures" -eq 0 ]
