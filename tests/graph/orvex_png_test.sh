#!/usr/bin/env bash
# orvex --png, the real binary on a copy of the demo books, as a cron job runs it: every chart
# of the category menu and every display mode, the books named in each way, the books left
# byte for byte and under their lock, a file replaced whole; wrong arguments exit 2 with a
# usage line, failures 1 with one line.
# Usage: orvex_png_test.sh <orvex> <share folder with the demo books C/DEMO>
set -uo pipefail

orvex=$(readlink -f "$1")
share=$(readlink -f "$2")
work=$(mktemp -d)
holder_pid=""
locked_pid=""
cleanup() {
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  [ -n "$locked_pid" ] && kill "$locked_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
usage="Usage: orvex --png FILE [--chart CATEGORY] [--account CODE] [--from M] [--to M] [--bars 1|2|3] [--flat] [--mode N] [--books PATH]"

home="$work/home"
mkdir -p "$home/C" "$work/out"
cp -r "$share/C/DEMO" "$home/C/DEMO"
printf '"C:\\DEMO\\"\r\n' >"$home/DFILE.DAT"
cp "$share/MXSCRN.DAT" "$home/"
export MERIDOLA_HOME="$home"
state() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum; find . | sort); }
before=$(state)
cd "$work/out"

# Width x height of a PNG, from its header; nothing for a file that is no PNG.
png_size() {
  python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
if d[:8] == b"\x89PNG\r\n\x1a\n": print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1" 2>/dev/null
}
# run <file> <arguments...>: orvex --png into <file>, its exit code in $code, its output in
# $work/stdout and $work/stderr.
run() {
  local file=$1; shift
  env -u DISPLAY -u TERM "$orvex" --png "$file" "$@" </dev/null >"$work/stdout" 2>"$work/stderr"
  code=$?
}
drawn() { # drawn <file> <size>: exit 0, nothing said, a PNG of that size
  [ "$code" -eq 0 ] && [ ! -s "$work/stdout" ] && [ ! -s "$work/stderr" ] && [ "$(png_size "$1")" = "$2" ]
}

# --- a stand-in for meridola: holds the books (byte 0) or a change (byte 1) of BOOKS.LCK ---
hold() { # hold <books folder> <byte>: in the background until killed; its pid in $!
  python3 - "$1/BOOKS.LCK" "$2" "$work/held.$2" <<'PY' &
import fcntl, os, signal, struct, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o644)
os.pwrite(fd, ("%d 01-01-2026 10:00" % os.getpid()).ljust(39).encode() + b"\n", 0)
# An open file description's lock, as the programs take theirs.
fcntl.fcntl(fd, fcntl.F_OFD_SETLK, struct.pack("hhqqi4x", fcntl.F_WRLCK, os.SEEK_SET, int(sys.argv[2]), 1, 0))
open(sys.argv[3], "w").close()
signal.pause()
PY
}
wait_for_file() { # wait_for_file <file>: true once it is there (30 s at most)
  local end=$((SECONDS + 30))
  until [ -e "$1" ]; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done
}

# A change that never ends (a program stopped half-way): the chart waits for it, gives up
# after its longest wait and says who changes the books. It runs while the rest is checked.
cp -r "$home/C/DEMO" "$work/locked"
hold "$work/locked" 1
holder_pid=$!
check "the stand-in holds a change" wait_for_file "$work/held.1"
"$orvex" --png "$work/locked.png" --books "$work/locked" >/dev/null 2>"$work/locked.err" &
locked_pid=$!

# --- every chart of the category menu, each of its own ------------------------------------
declare -A seen=()
for chart in "Net Worth" "Net Income" "Bank Accounts" "Other Assets" "Total Assets" "Credit Cards" \
    "Other Liabilities" "Total Liabilities" "Total Income" "Total Expense" demo; do
  run "chart.png" --chart "$chart" --bars 3
  check "$chart: drawn in VGA" drawn chart.png 640x480
  sum=$(sha256sum <chart.png)
  check "$chart: a picture of its own" test -z "${seen[$sum]:-}"
  seen[$sum]=$chart
done
run "account.png" --account ch --from 3 --to Aug --bars 3
check "one account (Selected Category), the months 3 to 8" drawn account.png 640x480
run "selected.png" --chart "Selected Category" --account CH --from mar --to 8 --bars 3
check "--chart 'Selected Category' with --account is the same" cmp -s account.png selected.png
run "account_flat.png" --account CH --flat
check "--flat draws it" drawn account_flat.png 640x480

# --- every display mode ------------------------------------------------------------------
for case in 1:320x200 2:640x200 7:320x200 8:640x200 9:640x350 10:640x350 11:640x480 12:640x480 13:320x200 \
    vga:640x480 hercules:640x200 "MCGA LOW:320x200"; do
  mode=${case%%:*}
  run "mode.png" --chart "Net Income" --bars 2 --mode "$mode"
  check "mode $mode: ${case#*:}" drawn mode.png "${case#*:}"
done

# --- the books, named in every way, give the same picture -----------------------------------
run "current.png" --chart "Total Assets"
for books in 'C:\DEMO\' 'c:\demo' "$home/C/DEMO" "$home/C/DEMO/"; do
  run "named.png" --chart "Total Assets" --books "$books"
  check "--books $books: the current books' picture" cmp -s current.png named.png
done
(cd "$home/C" && "$orvex" --png "$work/out/relative.png" --chart "Total Assets" --books DEMO)
check "--books DEMO from the folder that holds it" cmp -s current.png relative.png
# The demonstration reads no books: it is drawn where no program directory is.
mkdir -p "$work/nobody"
(cd "$work/nobody" && env -u MERIDOLA_HOME HOME="$work/nobody" XDG_DATA_HOME="$work/nobody/data" \
  "$orvex" --png demo.png --chart demo) 2>"$work/stderr"
check "the demonstration without any program directory" test "$(png_size "$work/nobody/demo.png")" = 640x480
check "and nothing made there" test "$(ls -A "$work/nobody")" = demo.png

# --- a picture is replaced whole ------------------------------------------------------------
echo "an older picture" >old.png
run "old.png" --chart "Net Worth"
check "an older file is replaced by the picture" drawn old.png 640x480
check "with nothing left beside it" test "$(ls -A | grep -c '\$\$\$')" -eq 0
ln -s current.png link.png
run "link.png" --chart "Net Worth"
check "a link stays a link, and the file it names takes the picture" \
  test -L link.png -a "$(png_size current.png)" = 640x480 -a "$(sha256sum <current.png)" = "$(sha256sum <old.png)"

# --- books that another program has open are read --------------------------------------------
cp -r "$home/C/DEMO" "$work/open"
hold "$work/open" 0
open_pid=$!
check "the stand-in holds the books" wait_for_file "$work/held.0"
run "open.png" --chart "Net Worth" --books "$work/open"
check "books held open by meridola are charted" drawn open.png 640x480
kill "$open_pid"

# --- wrong arguments: exit 2, what is wrong, the usage line, no picture -------------------------
refused() { # refused <what it says> <arguments...>
  local says=$1; shift
  rm -f refused.png
  env -u DISPLAY "$orvex" "$@" </dev/null >"$work/stdout" 2>"$work/stderr"
  local status=$?
  if [ "$status" -eq 2 ] && [ ! -s "$work/stdout" ] && [ "$(sed -n 1p "$work/stderr")" = "orvex: $says" ] &&
    [ "$(sed -n 2p "$work/stderr")" = "$usage" ] && [ "$(wc -l <"$work/stderr")" -eq 2 ] && [ ! -e refused.png ]; then
    echo "ok: refused: $says"
  else
    fail "refused $*: exit $status, said: $(cat "$work/stderr")"
  fi
}
refused "no --png FILE given" --chart demo
refused "no display mode '14' (1, 2, 7 to 13, or its name)" --png refused.png --mode 14
refused "--from 6 is after --to 3" --png refused.png --from 6 --to 3
refused "no account 'ZZ' in the books C:\\DEMO\\" --png refused.png --account ZZ
refused "no books in $work/none: there is no folder $work/none" --png refused.png --books "$work/none"
mkdir -p "$work/empty"
refused "no books in $work/empty: $work/empty holds no CAT.DAT" --png refused.png --books "$work/empty"
refused "no books in Q:\\BOOKS\\: there is no folder $home/Q" --png refused.png --books 'Q:\BOOKS\'
refused "$home/C/DEMO/chart.png is inside the books C:\\DEMO\\; write the picture elsewhere" \
  --png "$home/C/DEMO/chart.png"
env -u DISPLAY "$orvex" --chart demo --png a.png --help >"$work/stdout" 2>&1
check "--help among them shows the help" grep -q -- "--png draws one chart without a window" "$work/stdout"

# --- failures: exit 1, one line ---------------------------------------------------------------
failed() { # failed <what it says> <file> <arguments...>
  local says=$1 file=$2; shift 2
  run "$file" "$@"
  if [ "$code" -eq 1 ] && [ "$(cat "$work/stderr")" = "orvex: $says" ] && [ ! -e "$file" ]; then
    echo "ok: failed: $says"
  else
    fail "failed $*: exit $code, said: $(cat "$work/stderr")"
  fi
}
failed "Not enough valid data to create Bar Graph" group.png --account GO
failed "cannot write $work/out/missing/chart.png: No such file or directory" "$work/out/missing/chart.png"
printf '"C:\\HOME\\"\r\n"C:\\DEMO\\"\r\n' >"$home/DFILE.DAT"
failed "the books C:\\HOME\\ do not exist: there is no folder $home/C/HOME (meridola makes them with Alt-C, Create File)" \
  home.png
printf '"C:\\DEMO\\"\r\n' >"$home/DFILE.DAT"
mkdir -p "$work/unused"
MERIDOLA_HOME="$work/unused" failed "no books yet: $work/unused has no DFILE.DAT (start meridola once)" unused.png
cp -r "$home/C/DEMO" "$work/unfinished"
: >"$work/unfinished/CHANGE.JNL"
failed "the books $work/unfinished hold an unfinished change; start meridola once to undo it" unfinished.png \
  --books "$work/unfinished"

# A damaged file is named, and what it holds is charted.
cp -r "$home/C/DEMO" "$work/damaged"
printf '\x63\x00' | dd of="$work/damaged/DEC/BAN.DAT" bs=1 seek=0 conv=notrunc status=none
run "damaged.png" --chart "Bank Accounts" --books "$work/damaged"
check "damaged books are charted" test "$code" -eq 0 -a "$(png_size damaged.png)" = 640x480
check "and the damage named: $(cat "$work/stderr")" grep -qx 'orvex: DEC\\BAN.DAT is damaged: holds [0-9]* of 99' "$work/stderr"

check "the books are byte for byte as they were, and nothing was made in them" test "$(state)" = "$before"

# The change that never ended: the chart gave up, named who changes the books, drew nothing.
wait "$locked_pid"
status=$?
locked_pid=""
check "books being changed: exit 1" test "$status" -eq 1
check "and says who changes them: $(cat "$work/locked.err")" test "$(cat "$work/locked.err")" = \
  "orvex: the books $work/locked are being changed by process $holder_pid; try again"
check "and draws nothing" test ! -e "$work/locked.png"

[ "$failures" -eq 0 ] && echo "orvex --png: all checks passed"
exit $((failures > 0))
