#!/usr/bin/env bash
# Runs the real meridola binary's --export on a copy of the demo books, as a user would:
# without a terminal, into standard output and into a file, read by ledger and by a CSV
# reader; the books stay byte for byte; wrong arguments exit 2, failures 1 with one line.
# Usage: export_test.sh <binary> <share folder with the demo books C/DEMO>
set -uo pipefail

binary=$(readlink -f "$1")
share=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
for tool in ledger python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed: scripts/install-deps installs it"; exit 1; }
done

home="$work/home"
mkdir -p "$home/C" "$work/elsewhere"
cp -r "$share/C/DEMO" "$home/C/DEMO"
printf '"C:\\DEMO\\"\r\n' >"$home/DFILE.DAT"
cp "$share/MXSCRN.DAT" "$home/"
export MERIDOLA_HOME="$home"
state() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum; find . | sort); }
before=$(state)

# --- ledger, without a terminal ----------------------------------------------
cd "$work/elsewhere"
env -u TERM "$binary" --export ledger </dev/null >"$work/out.ledger" 2>"$work/err"; code=$?
check "--export ledger exits 0" test "$code" -eq 0
check "and says nothing on standard error" test ! -s "$work/err"
"$binary" --export ledger books.ledger </dev/null; code=$?
check "into a file relative to the working directory" test "$code" -eq 0 -a -f "$work/elsewhere/books.ledger"
check "the same journal as on standard output" cmp -s "$work/out.ledger" "$work/elsewhere/books.ledger"
ledger --strict -f "$work/out.ledger" bal >"$work/bal" 2>&1; code=$?
check "ledger reads it without a warning" test "$code" -eq 0 -a -z "$(grep -i warning "$work/bal")"
check "and its accounts add up to 0" test "$(tail -1 "$work/bal" | tr -d ' ')" = "0"
check "the checking account is there" grep -q "Checking Account" "$work/bal"

# --- the same bytes under a decimal-comma locale and another time zone ----------
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1
check "localedef builds de_DE.UTF-8 (the locales package)" test -f "$work/locales/de_DE.UTF-8/LC_NUMERIC"
for zone in America/New_York Pacific/Kiritimati; do
  LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 TZ=$zone "$binary" --export ledger >"$work/de.ledger" 2>"$work/err"
  check "under de_DE.UTF-8 and $zone the journal is byte for byte the same" cmp -s "$work/out.ledger" "$work/de.ledger"
done
check "with the cents of every amount" grep -qE '[0-9]\.[0-9][1-9]$' "$work/out.ledger"

# --- csv ---------------------------------------------------------------------
"$binary" --export csv "$work/books.csv"; code=$?
check "--export csv exits 0" test "$code" -eq 0
python3 - "$work/books.csv" >"$work/csv" 2>&1 <<'PY'
import csv, sys
from decimal import Decimal
entries = {}
rows = 0
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    reader = csv.DictReader(f)
    assert reader.fieldnames == ['date', 'entry', 'cleared', 'tax', 'check', 'description', 'account', 'code',
                                 'kind', 'amount'], reader.fieldnames
    for row in reader:
        rows += 1
        entries[row['entry']] = entries.get(row['entry'], Decimal(0)) + Decimal(row['amount'])
bad = [entry for entry, total in entries.items() if total != 0]
print(rows, len(entries), 'unbalanced' if bad else 'balanced')
PY
code=$?
check "a CSV reader reads it" test "$code" -eq 0
check "every entry's rows add up to 0" grep -q " balanced$" "$work/csv"
check "one row per ledger posting" test "$(cut -d' ' -f1 "$work/csv")" = "$(grep -c '^    [A-Z]' "$work/out.ledger")"

# --- the books are only read -------------------------------------------------
check "the program directory and the books are as they were" test "$before" = "$(state)"

# --- wrong arguments and failures ----------------------------------------------
for words in "--export" "--export xml" "--export ledger a b"; do
  # shellcheck disable=SC2086
  "$binary" $words >"$work/out" 2>"$work/err"; code=$?
  check "meridola $words exits 2 with one line" test "$code" -eq 2 -a "$(wc -l <"$work/err")" -eq 1 -a ! -s "$work/out"
done
"$binary" --export ledger >/dev/full 2>"$work/err"; code=$?
check "a full disk exits 1 with one line" test "$code" -eq 1 -a "$(wc -l <"$work/err")" -eq 1
check "that names the failure" grep -q "No space left on device" "$work/err"
mkdir "$work/empty"
MERIDOLA_HOME="$work/empty" "$binary" --export csv >"$work/out" 2>"$work/err"; code=$?
check "no books exits 1 with one line" test "$code" -eq 1 -a "$(wc -l <"$work/err")" -eq 1 -a ! -s "$work/out"
check "and fills no program directory" test -z "$(ls -A "$work/empty")"
"$binary" --export ledger "$home/C/DEMO/CAT.DAT" 2>"$work/err"; code=$?
check "a file of the books is refused" test "$code" -eq 1 -a "$before" = "$(state)"

[ "$failures" -eq 0 ] && echo "all export checks passed"
exit $((failures > 0))
