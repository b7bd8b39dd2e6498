#!/usr/bin/env bash
# Runs the real meridola binary's --report on a copy of the demo books, as a user or a
# nightly job would: without a terminal or a session, each kind of statement as text and
# as CSV read by a CSV reader, the statements adding up to each other; the books stay byte
# for byte; wrong arguments and unknown books exit 2, an unwritable output 1, with one line.
# Usage: report_test.sh <binary> <share folder with the demo books C/DEMO>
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
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed: scripts/install-deps installs it"; exit 1; }

home="$work/home"
mkdir -p "$home/C" "$work/elsewhere"
cp -r "$share/C/DEMO" "$home/C/DEMO"
printf '"C:\\DEMO\\"\r\n' >"$home/DFILE.DAT"
cp "$share/MXSCRN.DAT" "$home/"
export MERIDOLA_HOME="$home"
state() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum; find . | sort); }
before=$(state)
cd "$work/elsewhere"

# --- every kind, as text: the list window's heading first ------------------------
while IFS='|' read -r kind heading; do
  env -u TERM "$binary" --report $kind </dev/null >"$work/$kind.txt" 2>"$work/err"; code=$?
  check "--report $kind exits 0 and says nothing on standard error" test "$code" -eq 0 -a ! -s "$work/err"
  check "and starts with its heading" test "$(head -1 "$work/$kind.txt")" = "$heading"
  check "with more lines under it" test "$(wc -l <"$work/$kind.txt")" -gt 3
done <<'KINDS'
net-worth|Personal Net Worth
income-expenses|Income and Expenses              Year-to-date          Month
profit-budget|Budgeted Income and Expenses           Actual         Budget       Variance
balances|Account Name             Type        Code  Year-to-date       Month
tax-items|C T Dt Fr To Info Description                 Expense      Income    Transfer
transactions --month 6 --account CH|C T Dt Fr To Info Description                 Expense      Income    Transfer
cash-budget --month 9 --inflows SA,IT|Cash Budget                 September      October     November     December
KINDS
check "the demo owner's name heads the net worth" grep -q "^Jordan & Casey Miller$" "$work/net-worth.txt"
check "the CH list holds only CH's lines" \
  test -z "$(tail -n +2 "$work/transactions --month 6 --account CH.txt" | grep -Ev '^.{7}CH |^.{10}CH( |$)')"

# --- a nightly job: no terminal, no session, a bare environment -------------------
nightly() {
  env -i PATH=/usr/bin:/bin HOME="$work/nobody" MERIDOLA_HOME="$home" \
    setsid "$binary" --report balances --format csv </dev/null >"$1" 2>"$work/err"
}
nightly "$work/balances.csv"; code=$?
check "the nightly balances in CSV exit 0 and say nothing" test "$code" -eq 0 -a ! -s "$work/err"
nightly "$work/again.csv"
check "and are the same bytes the next night" cmp -s "$work/balances.csv" "$work/again.csv"
check "and make no home folder" test ! -e "$work/nobody"
for kind in net-worth income-expenses; do
  "$binary" --report "$kind" --format csv >"$work/$kind.csv" 2>"$work/err" || fail "$kind --format csv"
done
python3 - "$work" >"$work/csv" 2>&1 <<'PY'
import csv, sys
from decimal import Decimal
work = sys.argv[1]
def rows(name):
    with open(f'{work}/{name}.csv', newline='', encoding='utf-8') as f:
        return list(csv.reader(f))
balances = rows('balances')
assert balances[0] == ['account', 'type', 'code', 'year_to_date', 'month'], balances[0]
accounts = balances[1:]
text = open(f'{work}/balances.txt', encoding='utf-8').read().splitlines()
assert len(accounts) == len(text) - 1, (len(accounts), len(text))
assert len({row[2] for row in accounts}) == len(accounts), 'codes are unique'
by_type = {}
for name, kind, code, ytd, month in accounts:
    by_type.setdefault(kind, []).append((Decimal(ytd), Decimal(month)))
def total(kind, column):
    return sum((values[column] for values in by_type.get(kind, [])), Decimal(0))
net_worth = {row[0]: row[1] for row in rows('net-worth')[1:]}
assets = total('Bank Account', 0) + total('Asset', 0)
owed = total('Credit Card', 0) + total('Liability', 0)
assert Decimal(net_worth['NET WORTH']) == assets - owed, (net_worth['NET WORTH'], assets - owed)
income = {row[0]: row[1:] for row in rows('income-expenses')[1:]}
for column in (0, 1):
    assert Decimal(income['Net Income'][column]) == total('Income', column) - total('Expense', column), column
print('adds up', len(accounts))
PY
code=$?
check "a CSV reader reads them, a row per account (python: $(tail -1 "$work/csv"))" test "$code" -eq 0
check "the net worth is the balances' balance sheet, the net income their categories" grep -q "^adds up" "$work/csv"

# --- the same bytes for the same books, however they are named or run -----------
"$binary" --report balances --books "$home/C/DEMO" >"$work/named.txt"
check "--books PATH reads the same books" cmp -s "$work/balances.txt" "$work/named.txt"
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1
# The month is given: on the other side of the date line it may be another one already.
"$binary" --report balances --month 12 --format csv >"$work/december.csv"
LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 TZ=Pacific/Kiritimati "$binary" --report balances --month 12 --format csv \
  >"$work/de.csv"
check "localedef builds de_DE.UTF-8 (the locales package)" test -f "$work/locales/de_DE.UTF-8/LC_NUMERIC"
check "under de_DE.UTF-8 and another zone the CSV is byte for byte the same" cmp -s "$work/december.csv" "$work/de.csv"
check "with the cents of every amount" grep -qE $'[0-9]\\.[0-9][1-9]\r$' "$work/de.csv"

# --- the books are only read -------------------------------------------------
check "the program directory and the books are as they were" test "$before" = "$(state)"

# --- wrong arguments and failures ----------------------------------------------
for words in "--report" "--report balance" "--report net-worth --month 13" "--report balances --books $work/nowhere"; do
  # shellcheck disable=SC2086
  "$binary" $words >"$work/out" 2>"$work/err"; code=$?
  check "meridola $words exits 2 with one line" test "$code" -eq 2 -a "$(wc -l <"$work/err")" -eq 1 -a ! -s "$work/out"
done
"$binary" --report balances >/dev/full 2>"$work/err"; code=$?
check "a full disk exits 1 with one line" test "$code" -eq 1 -a "$(wc -l <"$work/err")" -eq 1
check "that names the failure" grep -q "No space left on device" "$work/err"

[ "$failures" -eq 0 ] && echo "all report checks passed"
exit $((failures > 0))
