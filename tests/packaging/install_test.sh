#!/usr/bin/env bash
# Installs the build into ~/.local of a home folder of its own and uses it as a new user
# would: the first start from another folder fills the user's data folder, the demo books
# open through Utilities, Select new File; after the user's changes a reinstall into the
# same ~/.local and a new start leave everything of the user's byte for byte as it was.
# The folder the user's files were kept in before, ~/.local/share/meridola, which is also
# the install's share folder there, is copied into the user's data folder without loss:
# by scripts/install before it installs, and by the first start after a plain reinstall.
# A moved prefix still finds its share folder; the build's own program directory is given
# only what it lacks.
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
not() { ! "$@"; }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

export HOME="$work/home"
prefix="$HOME/.local"
data="$HOME/.local/share/meridola-home"
mkdir -p "$HOME" "$work/elsewhere"

# --- the install ---------------------------------------------------------------
check "cmake --install into ~/.local" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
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
check "which the first start fills" grep -qF "Books: none yet; the first start puts DFILE.DAT there." "$work/help"
check "and makes nothing" test ! -e "$data"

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
start() { # start <binary>: in its own pane, from the other folder; its messages into $work/stderr
  stop
  : >"$work/stderr"
  # A server of its own each time: a new session on a socket whose server is still going
  # away fails with "server exited unexpectedly".
  starts=$((starts + 1))
  socket="meridola-install-$$-$starts"
  tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s meridola -x 80 -y 25 \
    "cd '$work/elsewhere' && HOME='$HOME' LANG=C.UTF-8 '$1' 2>>'$work/stderr'; echo \"exit code \$?\"; sleep 30"
}

start "$prefix/bin/meridola"
check "the first start shows the welcome" wait_for "M E R I D O L A          │  │"
check "and has filled the user's data folder" test -f "$data/DFILE.DAT" -a -f "$data/MXSCRN.DAT" -a -f "$data/C/DEMO/CAT.DAT"
check "from the share folder, which holds only the install's files: no books to take from it" test ! -s "$work/stderr"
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
share="$prefix/share/meridola"
snapshot() { # snapshot <folder>: every file's bytes and every folder (the lock file says only who had
  # the books open last)
  (cd "$1" && find . -type f ! -name BOOKS.LCK -print0 | sort -z | xargs -0 sha256sum; find . -type d | sort)
}
printf '4,0,15,7\r\n' >"$data/MXSCRN.DAT"
sed -i 's/Casey Miller/Casey Millar/' "$data/C/DEMO/PERSON.DAT"
mkdir -p "$data/C/HOME" && cp "$share/C/DEMO/CAT.DAT" "$data/C/HOME/CAT.DAT"
check "the user changed the list of books" not cmp -s "$data/DFILE.DAT" "$share/DFILE.DAT"
check "the colours" not cmp -s "$data/MXSCRN.DAT" "$share/MXSCRN.DAT"
check "and the demo books" not cmp -s "$data/C/DEMO/PERSON.DAT" "$share/C/DEMO/PERSON.DAT"
snapshot "$data" >"$work/before"
check "a reinstall into the same ~/.local" "$cmake" --install "$build" --prefix "$prefix" >"$work/reinstall.log"
check "writes nothing into the user's data folder" not grep -qF "$data" "$work/install.log" "$work/reinstall.log"
start "$prefix/bin/meridola"
check "the program starts after the reinstall" wait_for "M E R I D O L A          │  │"
keys Escape
wait_for "Current Date is : "
keys F9 M-r Down Down Enter
check "in the user's demo books as they were changed" wait_for "Jordan & Casey Millar"
stop
snapshot "$data" >"$work/after"
check "nothing of the user's changed: books, DFILE.DAT, MXSCRN.DAT, the spool" diff "$work/before" "$work/after"
check "and the start copied nothing" test ! -s "$work/stderr"

# --- the folder of the user's files before: an install into ~/.local wrote there -----
# The share folder as an install and a year of use left it, when it was the user's folder.
old_layout() { # old_layout <home>: installs into <home>/.local and uses the books there
  local old="$1/.local/share/meridola"
  "$cmake" --install "$build" --prefix "$1/.local" >/dev/null
  printf '"C:\\DEMO\\"\r\n"C:\\DEMO\\"\r\n"C:\\HOME\\"\r\n' >"$old/DFILE.DAT"
  printf '4,0,15,7\r\n' >"$old/MXSCRN.DAT"
  sed -i 's/Casey Miller/Casey Millar/' "$old/C/DEMO/PERSON.DAT"
  cp -r "$old/C/DEMO" "$old/C/HOME"
  mkdir -p "$old/A" && printf 'a backup' >"$old/A/CAT.DAT"
  printf 'printed pages' >"$old/LPT1.PRN"
}
users_files() { # users_files <folder>: what of it is the user's
  (cd "$1" && find DFILE.DAT MXSCRN.DAT LPT1.PRN A C -type f ! -name BOOKS.LCK -print0 | sort -z | xargs -0 sha256sum
   find A C -type d | sort)
}
export HOME="$work/old-user"
mkdir -p "$HOME"
old_layout "$HOME"
old="$HOME/.local/share/meridola"
data="$HOME/.local/share/meridola-home"
users_files "$old" >"$work/old-before"
(cd "$old" && find A C/HOME LPT1.PRN -type f ! -name BOOKS.LCK -print0 | sort -z | xargs -0 sha256sum) >"$work/old-own-before"
(cd "$work/elsewhere" && "$prefix/bin/meridola" --help >"$work/help")
check "--help says the first start copies the books of the old folder" \
  grep -qF "Books: none yet; the first start copies yours from $old, which it leaves as it was." "$work/help"
CMAKE="$cmake" MERIDOLA_PREFIX= "$source_dir/scripts/install" "$build" >"$work/install.out"
check "scripts/install says in one line what it did" test "$(cat "$work/install.out")" = \
  "Your books in $old were copied to $data; the old folder is left as it was.
Installed meridola and orvex in $HOME/.local/bin, their files in $HOME/.local/share/meridola."
users_files "$data" >"$work/adopted"
check "before it installed: every file of the user's is there as it was" diff "$work/old-before" "$work/adopted"
check "and only those, not the help texts" test ! -e "$data/HELP.1" -a ! -e "$data/HELPDOC"
(cd "$old" && find A C/HOME LPT1.PRN -type f ! -name BOOKS.LCK -print0 | sort -z | xargs -0 sha256sum) >"$work/old-own-after"
check "the old folder keeps the books the install does not deliver" diff "$work/old-own-before" "$work/old-own-after"
start "$HOME/.local/bin/meridola"
check "the program starts in the user's books" wait_for "M E R I D O L A          │  │"
keys Escape
wait_for "Current Date is : "
keys F9 M-r Down Down Enter
check "the demo books as the user changed them" wait_for "Jordan & Casey Millar"
stop
check "and copies nothing more" test ! -s "$work/stderr"
CMAKE="$cmake" MERIDOLA_PREFIX= "$source_dir/scripts/install" "$build" >"$work/install.out"
check "a second scripts/install copies nothing" not grep -q "Your books" "$work/install.out"
users_files "$data" >"$work/adopted-again"
check "and leaves the user's files as they were" diff "$work/adopted" "$work/adopted-again"

# A plain cmake --install over the old folder has replaced what it delivers there; the
# first start still takes the rest, the user's own books.
export HOME="$work/hand-user"
mkdir -p "$HOME"
old_layout "$HOME"
old="$HOME/.local/share/meridola"
data="$HOME/.local/share/meridola-home"
"$cmake" --install "$build" --prefix "$HOME/.local" >/dev/null
start "$HOME/.local/bin/meridola"
check "the first start after a plain reinstall shows the welcome" wait_for "M E R I D O L A          │  │"
stop
check "and has said what it copied" grep -qxF \
  "meridola: Your books in $old were copied to $data; the old folder is left as it was." "$work/stderr"
check "the user's own books among them" diff -r "$old/C/HOME" "$data/C/HOME"
check "and the backup disk" diff -r "$old/A" "$data/A"
check "and the spool" cmp -s "$old/LPT1.PRN" "$data/LPT1.PRN"

# --- a moved prefix, for another user -------------------------------------------
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
export HOME="$work/other-home"
mkdir -p "$HOME"
start "$work/moved/bin/meridola"
check "a moved install starts" wait_for "M E R I D O L A          │  │"
check "and fills the new user's data folder from its share folder" \
  test -f "$HOME/.local/share/meridola-home/C/DEMO/CAT.DAT"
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
