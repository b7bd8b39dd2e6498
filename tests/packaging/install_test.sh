#!/usr/bin/env bash
# Installs the build into a prefix of its own and uses it as a new user would, with a home
# folder of its own: the first start from another folder fills the user's data folder,
# the demo books open through Utilities, Select new File; a reinstall and a new start leave
# everything of the user's byte for byte as it was; a moved prefix still finds its share
# folder; the build's own program directory is given only what it lacks.
# Usage: install_test.sh <build folder> <cmake> <with orvex: 1 or 0>
set -uo pipefail

build=$(readlink -f "$1")
cmake=$2
with_orvex=${3:-0}
source_dir=$(dirname "$(readlink -f "$0")")/../..
work=$(mktemp -d)
socket="meridola-install-$$"
failures=0
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
unset MERIDOLA_HOME XDG_DATA_HOME

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

prefix="$work/prefix"
export HOME="$work/home"
data="$HOME/.local/share/meridola"
mkdir -p "$HOME" "$work/elsewhere"

# --- the install ---------------------------------------------------------------
check "cmake --install into the prefix" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
for file in bin/meridola share/meridola/DFILE.DAT share/meridola/MXSCRN.DAT share/meridola/HELP.1 \
  share/meridola/HELPDOC/HELP0.SCR share/meridola/C/DEMO/CAT.DAT share/meridola/C/DEMO/JAN/DAY.DAT \
  share/man/man1/meridola.1 share/man/man1/orvex.1; do
  check "installs $file" test -f "$prefix/$file"
done
if [ "$with_orvex" = 1 ]; then check "installs bin/orvex" test -x "$prefix/bin/orvex"; fi
check "the default DFILE.DAT lists the demo books after its first entry" \
  test "$(sed -n 3p "$prefix/share/meridola/DFILE.DAT")" = $'"C:\\DEMO\\"\r'

(cd "$work/elsewhere" && "$prefix/bin/meridola" --help >"$work/help")
check "--help names the user's data folder" grep -qF "Program directory: $data (the user's data folder)" "$work/help"
check "and makes nothing" test ! -e "$HOME/.local"

# --- the first start, from another folder --------------------------------------
cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal "tmux-256color"
set -g status off
set -g escape-time 0
CONF
pane() { tmux -L "$socket" capture-pane -p -t meridola 2>/dev/null; }
eventually() { # eventually <command...>: waits until the command succeeds, 30 seconds at most
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shows() { pane | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
wait_for() { # wait_for <text>: until the pane shows it
  eventually shows "$1" && return 0
  echo "--- screen while waiting for: $1"; pane; return 1
}
# Typed keys wait in the terminal and the program takes them in order; what they do is waited
# for where it matters.
keys() { tmux -L "$socket" send-keys -t meridola "$@"; }
# stop: ends the tmux server and waits until the program in its pane has ended too.
stop() {
  local shell program
  shell=$(tmux -L "$socket" list-panes -t meridola -F '#{pane_pid}' 2>/dev/null)
  program=${shell:+$(pgrep -P "$shell" -x meridola)}
  tmux -L "$socket" kill-server 2>/dev/null
  [ -z "$program" ] || eventually gone "$program"
}
gone() { ! kill -0 "$1" 2>/dev/null; }
starts=0
start() { # start <binary>: in its own pane, from the other folder
  stop
  # A server of its own each time: a new session on a socket whose server is still going
  # away fails with "server exited unexpectedly".
  starts=$((starts + 1))
  socket="meridola-install-$$-$starts"
  tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
    "cd '$work/elsewhere' && HOME='$HOME' LANG=C.UTF-8 '$1'; echo \"exit code \$?\"; sleep 30"
}

start "$prefix/bin/meridola"
check "the first start shows the welcome" wait_for "M E R I D O L A          │  │"
check "and has filled the user's data folder" test -f "$data/DFILE.DAT" -a -f "$data/MXSCRN.DAT" -a -f "$data/C/DEMO/CAT.DAT"
check "without the help texts, which stay in the share folder" test ! -e "$data/HELP.1"
check "the working directory is left as it was" test -z "$(ls -A "$work/elsewhere")"
keys Escape F9
check "the first entry has no books yet" wait_for "Data Disk Not created Properly."
keys M-h Enter
check "help texts come from the share folder" wait_for "GENERAL INFORMATION"
keys Escape
keys M-u Enter
check "Select new File lists the demo books" wait_for "C:\\DEMO\\"
keys Down Enter
check "the program starts again in them" wait_for "M E R I D O L A          │  │"
keys Escape
check "they were last used" wait_for "MERIDOLA was last used on "
keys F9
check "row 25 names them" wait_for "C:\\DEMO\\"
keys M-r Down Down Enter
check "the net worth statement has the owner's name" wait_for "Jordan & Casey Miller"
check "and the bank accounts" wait_for "Savings Account"
keys M-u Down Down Down Down Down Down Enter
check "Print Screen asks" wait_for "Print when ready . . ."
keys F9
# Printing looks for Esc between the lines and takes any other key typed meanwhile: the next
# keys wait until the job has ended with its form feed and the message panel is drawn again.
printed() { grep -q "Jordan & Casey Miller" "$data/LPT1.PRN" 2>/dev/null && [ "$(tail -c 3 "$data/LPT1.PRN" | od -An -tx1 | tr -d ' ')" = 0c0d0a ]; }
check "and prints into the user's data folder" eventually printed
check "to its end" eventually hides "'Esc' to cancel..."
keys M-q F9
check "Alt-Q ends the program with 0" wait_for "exit code 0"
check "DFILE.DAT now starts with the demo books" test "$(head -c 10 "$data/DFILE.DAT")" = '"C:\DEMO\"'

# --- a reinstall over the used program directory --------------------------------
printf '4,0,15,7\r\n' >"$data/MXSCRN.DAT"
mkdir -p "$data/C/HOME" && printf 'books of my own' >"$data/C/HOME/CAT.DAT"
snapshot() { (cd "$data" && find . -type f -print0 | sort -z | xargs -0 sha256sum; find . -type d | sort); }
snapshot >"$work/before"
check "a reinstall" "$cmake" --install "$build" --prefix "$prefix" >"$work/reinstall.log"
start "$prefix/bin/meridola"
check "the program starts after the reinstall" wait_for "M E R I D O L A          │  │"
stop
snapshot >"$work/after"
check "nothing of the user's changed: books, DFILE.DAT, MXSCRN.DAT, the spool" diff "$work/before" "$work/after"

# --- a moved prefix, for another user -------------------------------------------
mv "$prefix" "$work/moved"
export HOME="$work/other-home"
mkdir -p "$HOME"
start "$work/moved/bin/meridola"
check "a moved install starts" wait_for "M E R I D O L A          │  │"
check "and fills the new user's data folder from its share folder" test -f "$HOME/.local/share/meridola/C/DEMO/CAT.DAT"
stop

# --- the build's program directory: only what it lacks --------------------------
program="$work/program"
mkdir -p "$program/C/DEMO"
printf '"C:\\MINE\\"\r\n' >"$program/DFILE.DAT"
printf 'my demo changes' >"$program/C/DEMO/CAT.DAT"
"$cmake" -DSHARE="$build/share/meridola" -DPROGRAM="$program" -P "$source_dir/packaging/fill_program_directory.cmake"
check "a rebuild keeps the build's DFILE.DAT" test "$(cat "$program/DFILE.DAT")" = $'"C:\\MINE\\"\r'
check "and its demo books" test "$(cat "$program/C/DEMO/CAT.DAT")" = 'my demo changes'
check "and gives it the missing MXSCRN.DAT" cmp -s "$program/MXSCRN.DAT" "$build/share/meridola/MXSCRN.DAT"

if [ "$failures" -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "all passed"
