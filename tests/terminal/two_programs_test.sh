#!/usr/bin/env bash
# Two real meridola on the same books, each in a tmux pane of its own, as a user who opened a
# second terminal by mistake: the second is told the books are in use and by whom, may only
# look, and nothing either records is lost; the export reads while one of them runs; a
# program killed outright leaves its books to the next start.
# Usage: two_programs_test.sh <binary> [folder of the delivered files, else the source tree's]
set -uo pipefail

binary=$(readlink -f "$1")
delivered=$(readlink -f "${2:-$(dirname "$(readlink -f "$0")")/../../shell/delivered}")
work=$(mktemp -d)
socket="meridola-two-$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
unset MERIDOLA_HOME
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

program="$work/program"
mkdir -p "$program"
cp "$delivered/DFILE.DAT" "$delivered/MXSCRN.DAT" "$program/"
cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -g escape-time 0
CONF

pane() { tmux -L "$socket" capture-pane -p -t "$1" 2>/dev/null; }
wait_for() { # wait_for <pane> <text>: until the pane shows it, for at most 30 seconds
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    pane "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  echo "--- $1 while waiting for: $2"; pane "$1"; return 1
}
wait_gone() { # wait_gone <pane> <text>: until the pane no longer shows it
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    pane "$1" | grep -qF -- "$2" || return 0
    sleep 0.05
  done
  echo "--- $1 still shows: $2"; pane "$1"; return 1
}
# Typed keys wait in the terminal and are taken in order; each step below waits for what it
# brings, and an Esc is waited for before an Alt key, which would otherwise read as one key.
keys() { local target=$1; shift; tmux -L "$socket" send-keys -t "$target" "$@"; }
start() { # start <pane>
  tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s "$1" -x 80 -y 25 \
    "cd '$program' && LANG=C.UTF-8 '$binary'; echo \"exit code \$?\"; sleep 60"
}
pid_of() { pgrep -P "$(tmux -L "$socket" list-panes -t "$1" -F '#{pane_pid}')" -x meridola; }
pay() { # pay <pane> <amount> <memo>: from the main loop, records a payment to ME and leaves
  keys "$1" M-t; wait_for "$1" "CHECKING ACCOUNT" || return 1
  keys "$1" Enter; wait_for "$1" "Account : Checking Account" || return 1
  keys "$1" Enter; keys "$1" -l "$2"; keys "$1" Enter; keys "$1" -l "$3"; keys "$1" Enter; keys "$1" -l me
  keys "$1" F9; wait_for "$1" "RECORD Transaction entry?" || return 1
  keys "$1" F9
}

# --- A makes the books and records ---------------------------------------------
start a
wait_for a "M E R I D O L A          │  │" || exit 1
keys a Escape; wait_for a "Data Disk Not created Properly."
keys a M-c; wait_for a "Create File"
keys a Up Enter; wait_for a "Data Directory    :"
keys a -l C; keys a Down; keys a -l HOME; keys a F9
wait_for a "M E R I D O L A          │  │"
keys a Escape; wait_for a "MERIDOLA was last used on "
keys a Escape; wait_gone a "Current Date is : "
pay a 10.25 Rent; wait_for a "Print Check?"; keys a Escape
check "A records a payment" wait_for a "Account : Checking Account       -10.25"
keys a Escape; wait_gone a "Account : Checking Account"
a_pid=$(pid_of a)

# --- B on the same books: told, looks only, records nothing ----------------------
start b
wait_for b "M E R I D O L A          │  │"
keys b Escape
check "B is told the books are in use" wait_for b "Books in use. Look only?"
check "by A's process" wait_for b "In use by process $a_pid"
check "and that Esc quits" wait_for b "'Esc' will exit you from MERIDOLA."
keys b F9; wait_for b "Current Date is : "
keys b Escape; wait_gone b "Current Date is : "
check "B shows the books" wait_for b "C:\\HOME\\"
pay b 5.50 Paper
check "B's payment is refused, naming A" wait_for b "In use by process $a_pid"
check "as looking only" wait_for b ": look only."
keys b Escape; wait_gone b "Account : Checking Account"
keys b M-q; wait_for b "Do you really want to QUIT?"; keys b F9
check "B quits" wait_for b "exit code 0"

# --- the export reads while A has the books open -----------------------------------
MERIDOLA_HOME="$program" "$binary" --export csv >"$work/during.csv" 2>"$work/err"; code=$?
check "--export reads the books A has open" test "$code" -eq 0
check "with A's payment" grep -q "10.25" "$work/during.csv"

# --- A records again, quits: both of A's payments are there, none of B's -----------
pay a 20.50 Water; wait_for a "Print Check?"; keys a Escape
check "A records again after B" wait_for a "Account : Checking Account       -30.75"
keys a Escape; wait_gone a "Account : Checking Account"
keys a M-q; wait_for a "Do you really want to QUIT?"; keys a F9
check "A quits" wait_for a "exit code 0"
MERIDOLA_HOME="$program" "$binary" --export csv >"$work/after.csv" 2>"$work/err"
check "both of A's payments are in the books" test "$(grep -c ',Rent,\|,Water,' "$work/after.csv")" -eq 4
check "none of B's" bash -c "! grep -q ',Paper,' '$work/after.csv'"
check "the cheque account holds -30.75" grep -q "Checking Account,CH,BAN,-30.75" <(
  python3 - "$work/after.csv" <<'PY'
import csv, sys
from decimal import Decimal
total = {}
for row in csv.DictReader(open(sys.argv[1], encoding='utf-8')):
    key = (row['account'], row['code'], row['kind'])
    total[key] = total.get(key, Decimal(0)) + Decimal(row['amount'])
for (account, code, kind), amount in total.items():
    print(f"{account},{code},{kind},{amount}")
PY
)

# --- a program killed outright leaves the books to the next one ------------------
# A new server: one whose last session has just gone may still be going away.
tmux -L "$socket" kill-server 2>/dev/null
socket="meridola-two-$$-again"
start a
wait_for a "M E R I D O L A          │  │"
kill -KILL "$(pid_of a)"
check "A is killed" wait_for a "exit code 137"
start b
wait_for b "M E R I D O L A          │  │"
keys b Escape
check "B starts on the books without a question" wait_for b "MERIDOLA was last used on "
check "and is not told they are in use" bash -c "! tmux -L '$socket' capture-pane -p -t b | grep -q 'Books in use'"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all two-program checks passed"
