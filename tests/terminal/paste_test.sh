#!/usr/bin/env bash
# Pastes into the real meridola binary in a tmux pane (paste-buffer -p sends a bracketed
# paste, as a terminal does when the user pastes): a memo longer than its field, an amount
# with a thousands mark and a megabyte of text each stay in the one field the cursor is in;
# at the end the terminal takes pastes unmarked again.
# Usage: paste_test.sh <binary> <share folder with the demo books C/DEMO>
set -uo pipefail

binary=$(readlink -f "$1")
share=$(readlink -f "$2")
work=$(mktemp -d)
socket="meridola-paste-$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

program="$work/program"
mkdir -p "$program/C"
cp -r "$share/C/DEMO" "$program/C/DEMO"
cp "$share/MXSCRN.DAT" "$program/"
printf '"C:\\DEMO\\"\r\n"C:\\DEMO\\"\r\n' >"$program/DFILE.DAT"
date +%m-%d-%Y | tr -d '\n' >"$program/C/DEMO/LAST.DAT"  # no move into a new month to answer

cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -g escape-time 0
CONF
pane() { tmux -L "$socket" capture-pane -p -t meridola 2>/dev/null; }
wait_for() { # wait_for <text>: up to 30 seconds
  for _ in $(seq 300); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "--- screen while waiting for: $1"; pane; return 1
}
keys() { tmux -L "$socket" send-keys -t meridola "$@"; sleep 0.2; }
paste() { # paste <file>
  tmux -L "$socket" load-buffer -b paste "$1" && tmux -L "$socket" paste-buffer -p -b paste -t meridola
}
form_row() { pane | grep -F -- "$1" | sed 's/.*║ \(.*\)║$/\1/'; }

# After the program the pane reads what is pasted as it comes, to show any marks left on.
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
  "cd '$program' && LANG=C.UTF-8 '$binary'; echo \"exit code \$?\"; stty -icanon; cat -v"
check "the welcome box is shown" wait_for "M E R I D O L A          │  │"
keys Escape
check "the date entry" wait_for "Current Date is : "
keys F9 M-t Enter
check "the register of the cheque account" wait_for "Account : Checking Account"
keys Enter Enter

# 216 characters with a tab and a line end: the memo takes its 24, the other fields nothing.
printf 'Grocery run at the market on Saturday\twith the kids: milk, bread, eggs, apples.\n%.0s' 1 2 3 \
  | head -c 216 >"$work/memo.txt"
paste "$work/memo.txt"
check "the memo takes the first 24 characters" wait_for "Memo    : Grocery run at the marke "
check "the amount stays empty" test "$(form_row 'Amount  :')" = "Amount  :                              "
check "the To/From field too" test "$(form_row 'To/From :')" = "To/From :                              "

keys Up Up
printf '1,234.56' >"$work/amount.txt"
paste "$work/amount.txt"
check "the amount as the bank writes it" wait_for "Amount  : 1,234.56 "
keys Down Down
keys -l en
keys F9
check "the question to record" wait_for "RECORD Transaction entry?"
keys F9
check "the cheque is offered" wait_for "Print Check?"
keys Escape End
check "1234.56 is recorded, with the pasted memo" wait_for "Grocery run at the marke    1234.56"

# A megabyte at once ends at once and changes nothing but the memo.
python3 -c "
import sys
line = 'The quick brown fox jumps over the lazy dog 0123456789. ' * 2 + '\r\n'
sys.stdout.write((line * (1048576 // len(line) + 1))[:1048576])" >"$work/mega.txt"
keys Enter Enter
before=$(pane | sed -n '1,22p')
paste "$work/mega.txt"
check "a megabyte into the memo" wait_for "Memo    : The quick brown fox jump "
check "changes nothing else" test "$(pane | sed -n '1,22p')" = "$before"
keys -l x
check "and the program takes keys again at once" wait_for "To/From : x "

keys BSpace Escape M-q F9
check "the program ends" wait_for "exit code 0"
printf 'after' >"$work/after.txt"
paste "$work/after.txt"
check "and the terminal's pastes are unmarked again" wait_for "after"
check "with no paste mark left" bash -c "! tmux -L '$socket' capture-pane -p -t meridola | grep -qF '[200~'"

[ "$failures" -eq 0 ] && echo "all paste checks passed"
exit $((failures > 0))
