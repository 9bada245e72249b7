# Shared by the end-to-end scripts: a fresh program folder and the checks.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env.sh"
failures=0
exe="$1"

fresh_folder() {  # a new program folder holding only the program
  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  mkdir -p "$dir/$1"
  cp "$exe" "$dir/$1/tovrel.exe"
  echo "$dir/$1"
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
