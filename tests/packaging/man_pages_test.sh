#!/usr/bin/env bash
# Formats each manual page as man(1) does and fails on any warning it gives, or on a
# page without its name and exit status.
# Usage: man_pages_test.sh <page>...
set -uo pipefail
failures=0
for page in "$@"; do
  name=$(basename "$page" .1)
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $name: $warnings"; failures=$((failures + 1))
  fi
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" "SEE ALSO"; do
    if ! grep -q "^$section" <<<"$text"; then
      echo "FAIL: $name has no $section"; failures=$((failures + 1))
    fi
  done
  grep -q "^       $name - " <<<"$text" || { echo "FAIL: $name: NAME does not name it"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "ok: $# pages without a warning"
exit $((failures > 0))
