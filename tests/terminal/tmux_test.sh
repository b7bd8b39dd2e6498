#!/usr/bin/env bash
# Runs the real meridola binary in a tmux pane of 80x25 and checks what a user's
# terminal shows: the frame, the welcome box, a typed date, colours, a mouse click
# and the quit; that it sleeps while it waits and ends when its input does. Also
# checks the command line and a missing configuration file.
# Usage: tmux_test.sh <binary> [folder of the delivered files, else the source tree's]
# With TEST_LOCALE (de_DE.UTF-8, say) the program runs in that locale, built with localedef
# into the work folder; TZ is passed on as it is.
set -uo pipefail

binary=$(readlink -f "$1")
# The delivered files come from the source tree, never from beside the binary, where a user
# may have chosen other colours.
delivered=$(readlink -f "${2:-$(dirname "$(readlink -f "$0")")/../../shell/delivered}")
work=$(mktemp -d)
socket="meridola-test-$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
servers=0
# A server of its own for each new start: a new session on a socket whose server is still
# going away fails with "server exited unexpectedly".
fresh_server() {
  tmux -L "$socket" kill-server 2>/dev/null
  servers=$((servers + 1))
  socket="meridola-test-$$-$servers"
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
user_env="LANG=C.UTF-8"
if [ -n "${TEST_LOCALE:-}" ]; then
  mkdir -p "$work/locales"
  localedef -i "${TEST_LOCALE%%.*}" -f UTF-8 "$work/locales/$TEST_LOCALE" >/dev/null 2>&1
  [ -f "$work/locales/$TEST_LOCALE/LC_NUMERIC" ] || fail "localedef cannot build $TEST_LOCALE"
  user_env="LOCPATH='$work/locales' LANG=$TEST_LOCALE LC_ALL=$TEST_LOCALE"
fi
[ -n "${TZ:-}" ] && user_env="$user_env TZ='$TZ'"
# Each run below is in a program directory of its own, found as the working directory.
unset MERIDOLA_HOME

# The program starts in the month of today's date.
month_names=(January February March April May June July August September October November December)
month_codes=(JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC)
this_month=$((10#$(date +%m)))
this_month_name=${month_names[this_month - 1]}
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# --- the command line -------------------------------------------------------
check "--version prints 1.02" grep -q '1.02' <<<"$("$binary" --version)"
"$binary" --help >"$work/help"; code=$?
check "--help exits 0" test "$code" -eq 0
check "and says how to use it" grep -q "Usage: meridola" "$work/help"
"$binary" --bogus 2>"$work/err"; code=$?
check "an unknown argument exits 2" test "$code" -eq 2
check "and names it" grep -q -- "--bogus" "$work/err"

# Started elsewhere, a copy with no install beside it has nothing to fill the user's data
# folder from: it says so and makes nothing there.
mkdir -p "$work/empty" "$work/lone"
cp "$binary" "$work/lone/meridola"
(cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME= "$work/lone/meridola" </dev/null >"$work/out" 2>"$work/err"); code=$?
check "a missing DFILE.DAT exits 1" test "$code" -eq 1
check "with one line naming the file" grep -q DFILE.DAT "$work/err"
check "just one line" test "$(wc -l <"$work/err")" -eq 1
check "before the screen is set up" test ! -s "$work/out"
check "and nothing is made in the home folder" test ! -e "$work/home"

# --- a program directory with a data directory -------------------------------
program="$work/program"
mkdir -p "$program"
printf '"DATA\\"\r\n"DATA\\"\r\n' >"$program/DFILE.DAT"
printf '1,1,14,7\r\n' >"$program/MXSCRN.DAT"
for month in JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC; do
  mkdir -p "$program/DATA/$month" && : >"$program/DATA/$month/BAN.DAT"
done
printf '11-20-2026' >"$program/DATA/LAST.DAT"

cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -g escape-time 0
CONF

pane() { tmux -L "$socket" capture-pane -p -t meridola "$@" 2>/dev/null; }
eventually() { # eventually <command...>: waits until the command succeeds, 30 seconds at most
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shows() { pane | grep -qF -- "$1"; }
wait_for() { # wait_for <text>: until the pane shows it
  eventually shows "$1" && return 0
  echo "--- screen while waiting for: $1"; pane; return 1
}
hides() { ! shows "$1"; }
wait_gone() { # wait_gone <text>: until the pane no longer shows it
  eventually hides "$1" && return 0
  echo "--- screen while waiting for this to go: $1"; pane; return 1
}
# Typed keys wait in the terminal and the program takes them in order, so nothing waits after
# them but the check of what they do. Esc is no key before a letter: Esc and the letter would
# be Alt and the letter, so what Esc does is waited for first.
keys() { tmux -L "$socket" send-keys -t meridola "$@"; }

tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
  "cd '$program' && $user_env '$binary'; echo \"exit code \$?\"; sleep 30"

check "the welcome box is shown" wait_for "M E R I D O L A          │  │"
check "to its last line" wait_for "Press 'Esc' to erase this menu."
screen=$(pane)

# Waiting for a key, the program sleeps: it wakes only for input.
pid=$(pgrep -P "$(tmux -L "$socket" list-panes -t meridola -F '#{pane_pid}')" -x meridola)
wake_ups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
before=$(wake_ups); sleep 3; after=$(wake_ups)
check "no wake-ups in 3 seconds of waiting (had $((after - before)))" test $((after - before)) -le 2
row() { sed -n "${1}p" <<<"$screen"; }
check "the menu bar" grep -q "  Transactions  Reports  Budgets  Create  Utilities  Help  Quit   .*View:$this_month_name" <<<"$screen"
check "the top of the frame" grep -q "^╔══════" <<<"$screen"
check "the divided message panel" grep -q "^╠═*╦═*╣$" <<<"$screen"
check "the scroll track" grep -q "↑$" <<<"$screen"

keys Escape
check "the date entry after the welcome" wait_for "Current Date is : "
check "the last use" wait_for "MERIDOLA was last used on 11-20-2026"
screen=$(pane)
check "the frame under the welcome box is restored" grep -q '^║ *░$' <<<"$(row 5)"
check "the title line" grep -q '^ M E R I D O L A  v1.02$' <<<"$(row 2)"
check "row 25 with the directory and the date" \
  grep -q '^╚═ DATA\\ *│    [0-9][0-9]-[0-9][0-9]-[0-9][0-9]     ═╩═*╝$' <<<"$(row 25)"

screen=$(pane -e)
check "the menu bar on blue, its letters bright yellow" grep -q $'44m.*\e\\[93mT' <<<"$(row 1)"
check "row 25 in reverse: blue on grey" grep -q $'\e\\[34m\e\\[47m DATA' <<<"$(row 25)"

tmux -L "$socket" resize-window -t meridola -x 60 -y 20
check "a smaller terminal shows the notice" wait_for "Please enlarge the terminal to 80 x 25"
tmux -L "$socket" resize-window -t meridola -x 80 -y 25
check "and the screen comes back when it is enlarged" wait_for "Current Date is : "

keys 11 25 2026 F9
check "the typed date is the program's date" wait_for "11-25-26"

# A click on the word Quit, reported the X10 way: ESC [ M, button, column + 32, row + 32.
keys -l $'\e[M \\!'
if wait_for "Do you really want to QUIT?"; then
  echo "ok: a mouse click on Quit asks the question"
  keys Escape
  check "Esc takes the question back" wait_gone "Do you really want to QUIT?"
else
  fail "a mouse click on Quit"
fi

keys M-q
check "Alt-Q asks to quit" wait_for "Do you really want to QUIT?"
check "with F9:YES" wait_for "F9:YES"
keys F9
check "F9 ends the program with 0" wait_for "exit code 0"
check "LAST.DAT holds the date" test "$(cat "$program/DATA/LAST.DAT")" = 11-25-2026

# --- the delivered files: create the books, restart into them, use the menus --
fresh="$work/fresh"
mkdir -p "$fresh"
cp "$delivered/DFILE.DAT" "$delivered/MXSCRN.DAT" "$fresh/"
fresh_server
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
  "cd '$fresh' && $user_env '$binary'; echo \"exit code \$?\"; sleep 30"
check "the delivered files start" wait_for "M E R I D O L A          │  │"
keys Escape
check "the delivered directory does not exist yet" wait_for "Data Disk Not created Properly."
keys M-c
check "the Create menu" wait_for "Create File"
keys Up Enter
check "the Create File dialog" wait_for "Data Directory    :"
keys -l C
keys Down
keys -l HOME
keys F9
check "the program starts again in the new books" wait_for "M E R I D O L A          │  │"
keys Escape
check "which were last used today" wait_for "MERIDOLA was last used on "
keys Escape
check "Esc closes the message" wait_gone "MERIDOLA was last used on "
keys -l $'\e[M #!'   # a click on "Transactions": column 3, row 1
check "a click opens the Transactions menu" wait_for "CHECKING ACCOUNT"
keys Escape M-v
check "the month list" wait_for "September"
# The month before this one (January has none: it stays), so that the register records into it.
if [ "$this_month" -gt 1 ]; then viewed=$((this_month - 1)); keys Up Enter; else viewed=1; keys Enter; fi
check "the viewed month changes" wait_for "View:${month_names[viewed - 1]}"
keys M-u Down Down Down Down Enter
check "the colour dialog" wait_for "Select the Desired Screen Colors"
keys -l 04
keys F9
colours_saved() { test "$(cat "$fresh/MXSCRN.DAT")" = $'0,4,14,15\r'; }
check "the colours are saved" eventually colours_saved
keys M-c Enter
check "the bank account form" wait_for "Type    : Bank Account"
keys -l Savings
keys Enter
keys -l 1000
keys Enter
keys -l sv
keys -l 50
keys Enter F9
check "the question names the kind" wait_for "Create BANK ACCOUNT Account?"
keys F9
check "the question is answered" wait_gone "Create BANK ACCOUNT Account?"
check "the Create menu opens again" wait_for "BANK ACCOUNT"
keys Enter
keys -l Other
keys Enter Enter
keys -l SV
keys F9 F9
check "a second SV is refused" wait_for "SV Already in use!"
keys Escape
check "the account is in the catalogue" grep -q "Savings                 SV" "$fresh/C/HOME/CAT.DAT"
bank_counts=$(for month in JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC; do
  od -An -tu1 -N1 "$fresh/C/HOME/$month/BAN.DAT"; done | tr -d ' ' | sort -u)
check "and in all twelve BAN.DAT files" test "$bank_counts" = 2

keys M-t Enter
check "the register of the cheque account" wait_for "Account : Checking Account"
keys Enter
keys -l 50.25
keys Enter
keys -l Café
keys Enter
keys -l me
keys F9
check "the question to record" wait_for "RECORD Transaction entry?"
keys F9
check "a payment from CH offers the cheque" wait_for "Print Check?"
keys Escape
# The empty Check # holds four characters of code 255, which a terminal shows as no-break spaces.
# The register proposes today's day, or the viewed month's last when that month is shorter.
today=$((10#$(date +%d)))
last_day=$((10#$(date -d "$(date +%Y)-$(printf %02d "$viewed")-01 +1 month -1 day" +%d)))
check "the payment is listed" wait_for "$(printf %02d $((today < last_day ? today : last_day))) CH ME "
check "in the Expense column, with the é typed" wait_for "Café                          50.25"
check "and the balance moved" wait_for "Account : Checking Account       -50.25"
keys Escape

keys M-q F9
check "and the program ends" wait_for "exit code 0"
check "the viewed month's list is on disk" \
  test "$(od -An -tu1 -N1 "$fresh/C/HOME/${month_codes[viewed - 1]}/DAY.DAT" | tr -d ' ')" = 1
check "the books are in the drive folder" test -f "$fresh/C/HOME/DEC/DAY.DAT"

# --- Ctrl-C gives the terminal back and ends with the signal's status ----------
fresh_server
# The shell of the pane catches SIGINT so that it lives on to tell the exit status.
tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
  "trap true INT; cd '$program' && $user_env '$binary'; echo \"exit code \$?\"; sleep 30"
check "started again" wait_for "M E R I D O L A          │  │"
keys C-c
check "Ctrl-C ends the program as SIGINT" wait_for "exit code 130"
check "and the screen is the shell's again" bash -c "! tmux -L '$socket' capture-pane -p -t meridola | grep -q '╔═'"

# --- the end of the input ends the program with 1, at once --------------------
# However busy the machine, a program that waits on at its end burns no CPU to speak of: the
# pane's shell tells the CPU time of its children (times: user, system) once the program ended.
ends_at_once() { # ends_at_once <what> <command of the pane>
  fresh_server
  tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
    "cd '$program' && $2; echo \"exit code \$?\"; times; echo 'that was all'; sleep 30"
  if ! wait_for "that was all"; then fail "$1 does not end the program"; return; fi
  local result cpu
  result=$(pane | grep -o "exit code [0-9]*")
  cpu=$(pane | grep -A2 "^exit code" | sed -n 3p |
    awk '{ for (i = 1; i <= 2; i++) { split($i, part, "m"); t += part[1] * 60 + part[2] } printf "%d", t * 1000 }')
  check "$1 ends the program with 1 ($result)" test "$result" = "exit code 1"
  check "having used little CPU (${cpu:-?} ms)" test "${cpu:-1000}" -lt 500
}
ends_at_once "input from /dev/null" "$user_env '$binary' </dev/null"
ends_at_once "input from a closed pipe" ": | $user_env '$binary'"

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all terminal checks passed"
