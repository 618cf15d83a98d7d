#!/usr/bin/env bash
# Looks for the tests' secrets (tests/support/test-secrets.txt) in test output
# and in the files the tests left: secret-scan.sh PATH... (files or folders).
# The files a test wrote as the client's input (its environment file and
# script) are skipped; the preferences file may hold the refresh token.
# Prints each finding and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/tests/support/test-secrets.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every value, every value but those the preferences hold by design, and
# the lines where a value may stand.
grep -vE '^(#|$|@allow )' "$list" | sed 's/^@prefs //' > "$work/all"
grep -vE '^(#|$|@prefs |@allow )' "$list" > "$work/prefs"
sed -n 's/^@allow //p' "$list" > "$work/allowed"
find "$@" -type f ! -name '*.env' ! -name 'script*.txt' -print0 > "$work/files"
found=0
files=0
while IFS= read -r -d '' file; do
  files=$((files + 1))
  patterns=$work/all
  [[ $(basename "$file") == prefs.json* ]] && patterns=$work/prefs
  # The lines with a value, less those where it may stand.
  if grep -F -f "$patterns" -- "$file" | grep -vE -f "$work/allowed" | cut -c1-200 | head -5 |
      sed "s|^|secret-scan: $file: |" | grep .; then
    found=1
  fi
done < "$work/files"
echo "secret-scan: $(wc -l < "$work/all") values in $files files, $([ $found = 0 ] && echo none found || echo FOUND)"
exit $found
