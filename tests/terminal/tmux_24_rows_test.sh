#!/usr/bin/env bash
# Runs the real meridola binary in a tmux pane of 80x24, the size terminals open at, and
# checks that a user gets through without resizing: new books, a payment recorded in the
# register, a statement, a click on the bottom rows and the quit. Every field, list, message
# and the status line is on the pane; the title row stays above the list, which leaves out
# the top line of its frame. Below 80x24 the notice says the size; 25 rows show it all again.
# Usage: tmux_24_rows_test.sh <binary> [folder of the delivered files, else the source tree's]
set -uo pipefail

binary=$(readlink -f "$1")
delivered=$(readlink -f "${2:-$(dirname "$(readlink -f "$0")")/../../shell/delivered}")
work=$(mktemp -d)
socket="meridola-24-$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
unset MERIDOLA_HOME

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -g escape-time 0
CONF

pane() { tmux -L "$socket" capture-pane -p -t meridola 2>/dev/null; }
row() { pane | sed -n "${1}p"; }
# Waits for a text on the pane (or on one row of it); 30 seconds is only a failsafe.
wait_for() { # wait_for <text> [row]
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if [ -n "${2:-}" ]; then row "$2" | grep -qF -- "$1" && return 0
    else pane | grep -qF -- "$1" && return 0; fi
    sleep 0.05
  done
  echo "--- pane while waiting for: $1${2:+ on row $2}"; pane; return 1
}
wait_gone() { # wait_gone <text> <row>
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    row "$2" | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  echo "--- pane while waiting for \"$1\" to go from row $2"; pane; return 1
}
keys() { tmux -L "$socket" send-keys -t meridola "$@"; }
# Waits for the cursor at "row column" (from 1) as tmux sees it.
wait_cursor() {
  local deadline=$((SECONDS + 30)) at
  while [ "$SECONDS" -lt "$deadline" ]; do
    at=$(tmux -L "$socket" display-message -p -t meridola '#{e|+:#{cursor_y},1} #{e|+:#{cursor_x},1}')
    [ "$at" = "$1" ] && return 0
    sleep 0.05
  done
  echo "--- the cursor is at $at, not $1"; return 1
}
# A press and release at (row, column) of the pane, reported the X10 way.
click() { # click <row> <column>
  local at
  at=$(printf "\\$(printf %03o $(($2 + 32)))\\$(printf %03o $(($1 + 32)))")
  keys -l $'\e[M '"$at"$'\e[M#'"$at"
}

program="$work/program"
mkdir -p "$program"
cp "$delivered/DFILE.DAT" "$delivered/MXSCRN.DAT" "$program/"
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 24 \
  "cd '$program' && LANG=C.UTF-8 '$binary'; echo \"exit code \$?\"; sleep 60"

check "the welcome box at 80x24" wait_for "M E R I D O L A          │  │"
check "not the notice" bash -c "! tmux -L '$socket' capture-pane -p -t meridola | grep -q 'Please enlarge'"
keys Escape
check "the books do not exist yet" wait_for "Data Disk Not created Properly." 18
check "the title row under the menu bar" wait_for " M E R I D O L A  v1.02" 2
check "the status line on the last row" wait_for "╚═ C:\\HOME\\" 24

keys M-c
wait_for "Create File"
keys Up Enter
check "the Create File dialog" wait_for "Data Directory    :"
keys -l C
keys Down
keys -l HOME
keys F9
check "the new books start" wait_for "M E R I D O L A          │  │"
keys Escape
check "the date entry" wait_for "Current Date is : " 19
keys F9
check "the date is taken" wait_gone "Current Date is : " 19

# --- a payment in the register ------------------------------------------------
keys M-t
check "the menu's first line is on row 2" wait_for "║CHECKING ACCOUNT     ║" 2
keys Enter
check "the register's headings" wait_for " C T Dt Fr To Info Description" 2
check "the account" wait_for "║ Account : Checking Account         0.00║" 18
check "the hint line" wait_for "F1:EDIT   F5:AUTO   F9:RECORD" 23
check "the cursor on Check #" wait_cursor "20 51"
keys Enter
keys -l 42.50
check "the amount typed" wait_for " Amount  : 42.50" 21
check "with the cursor after it" wait_cursor "21 56"
keys Enter
keys -l Groceries
wait_for " Memo    : Groceries" 22 >/dev/null
keys Enter
keys -l me
check "the code of the account paid" wait_for "ME  Misc Expense" 23
keys F9
check "the question" wait_for "║RECORD Transaction entry?" 18
keys F9
check "a payment from CH offers the cheque" wait_for "║Print Check?" 18
keys Escape
check "the payment is listed on the list's first row" wait_for "$(date +%d) CH ME " 3
check "in the Expense column" wait_for "Groceries                     42.50" 3
check "and the balance moved" wait_for "Account : Checking Account       -42.50" 18
keys Enter
keys -l 0
keys Enter
keys -l x
keys Enter
keys -l me
keys F9 F9
check "a refusal beside the status line" wait_for "INVALID AMOUNT" 24
keys Escape

# --- a statement ----------------------------------------------------------------
keys Escape
wait_for "  Transactions  Reports" 1 >/dev/null
keys M-r Down Down Enter
check "the statement's title" wait_for " Personal Net Worth" 2
check "its lines in the list" wait_for "  Checking Account                 -42.50" 10

# --- sizes ------------------------------------------------------------------------
tmux -L "$socket" resize-window -t meridola -x 80 -y 25
check "at 25 rows the frame's top line is back" wait_for "╔══════" 3
check "under the title" wait_for " Personal Net Worth" 2
check "and the list a row down" wait_for "  Checking Account                 -42.50" 11
tmux -L "$socket" resize-window -t meridola -x 70 -y 23
check "below 80x24 the notice says the size" wait_for "Please enlarge the terminal to 80 x 25 (now 70 x 23)" 1
tmux -L "$socket" resize-window -t meridola -x 80 -y 24
check "back at 80x24 the screen is whole again" wait_for "  Checking Account                 -42.50" 10
check "with the status line" wait_for "╚═ C:\\HOME\\" 24

# --- the quit, by a click on the hint of the bottom row but one ------------------------
keys M-q
check "the quit question" wait_for "Do you really want to QUIT?" 18
check "with F9:YES" wait_for "F9:YES" 23
click 23 28
check "a click on F9:YES ends the program with 0" wait_for "exit code 0"
month_codes=(JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC)
day_file="$program/C/HOME/${month_codes[$((10#$(date +%m) - 1))]}/DAY.DAT"
check "the payment is on disk" test "$(od -An -tu1 -N1 "$day_file" | tr -d ' ')" = 1

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all 80x24 checks passed"
