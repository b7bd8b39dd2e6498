#!/usr/bin/env bash
# orvex in a real X window (Xvfb) as a new user meets it: a tone says nothing on the terminal,
# a chart of books that do not exist names them, the chart's help is whole and readable in the
# two- and four-colour modes, and closing the window ends the program from a help box and from
# the mode list's question. Every wait is for what the window shows or for the program's end,
# with a far-off failsafe.
# Usage: orvex_window_test.sh path/to/orvex
set -euo pipefail

orvex="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
x_window="$source_dir/tests/graph/x_window.py"
source "$(dirname "$0")/x_display.sh"

# The program directory, from the delivered files of the source tree: C:\HOME\ is not made yet.
program="$work/program"
mkdir -p "$program/HELPDOC"
cp "$source_dir/shell/delivered/DFILE.DAT" "$source_dir/shell/delivered/MXSCRN.DAT" "$program/"
cp "$source_dir/graph/delivered/HELPDOC/"*.SCR "$program/HELPDOC/"

start_display


keys() { xdotool key --delay 20 "$@"; }

# The colours shown in a rectangle of picture pixels (x1 y1 x2 y2 of a width x height picture).
colours_in() {
  xwd -id "$window" -silent >"$work/shot.xwd" || return 1
  python3 "$x_window" colours "$work/shot.xwd" "$@" | tr '\n' ' '
}
# The colours of text cells (row, first column, last column) of a screen of 8-pixel-wide cells.
cells_colours() {  # row first last cell_height width height
  colours_in $((($2 - 1) * 8)) $((($1 - 1) * $4)) $(($3 * 8 - 1)) $(($1 * $4 - 1)) "$5" "$6"
}
shows() {  # shows "colours" row first last cell_height width height
  local expected="$1"
  shift
  [ "$(cells_colours "$@")" = "$expected" ]
}

ended_with() {  # ended_with status: waits for the end of orvex and checks its exit code
  gone() { ! kill -0 "$orvex_pid" 2>/dev/null; }
  wait_until gone || fail "orvex still runs"
  local status=0
  wait "$orvex_pid" || status=$?
  orvex_pid=""
  [ "$status" -eq "$1" ] || fail "orvex ended with $status, not $1"
}

blue="0000aa " white="ffffff " black="000000 " black_white="000000 ffffff " blue_white="0000aa ffffff "
text=16 # the text screen: 80 x 25 cells of 8 x 16 pixels, a 640 x 400 picture

# The menus: blue, with the category menu box in black.
start_orvex "$program"
wait_until shows "$blue" 12 5 5 $text 640 400 || fail "no menu screen"
# Alt-V is refused with a tone: on a machine without sound it is silent, and says nothing.
keys alt+v

# Net Worth of books that do not exist: the error screen names them from row 8 on.
keys Down Return
wait_until shows "$blue" 15 40 46 $text 640 400 || fail "no error screen"
shows "$blue_white" 5 1 20 $text 640 400 || fail "no error number on row 5"
shows "$blue_white" 8 1 20 $text 640 400 || fail "the books are not named on row 8"
shows "$blue_white" 9 1 10 $text 640 400 || fail "the books' folder is not named on row 9"
keys Escape
wait_until shows "$black" 15 40 46 $text 640 400 || fail "no menus after the error screen"

# The demonstration, its help box, and a close while the box is open.
keys Down Down Down Down Down Down Down Down Down Down Return alt+h
wait_until shows "$white" 14 20 60 $text 640 480 || fail "no help box over the VGA chart"
python3 "$x_window" close "$window"
ended_with 0
[ ! -s "$work/orvex.out" ] || fail "orvex wrote on the terminal"

# The help over the chart in HERCULES (two colours, 640 x 200) and CGA (four, 320 x 200, 40
# columns): black text on a white box, its first line whole, its frame within the screen.
start_orvex "$program"
wait_until shows "$blue" 12 5 5 $text 640 400 || fail "no menu screen the second time"
keys Escape Up Return
wait_until shows "$blue" 15 40 46 $text 640 400 || fail "no mode list"
keys 2 Return Down Down Down Down Down Down Down Down Down Down Down Return alt+h
wait_until shows "$black_white" 5 10 22 8 640 200 || fail "the help's first line in HERCULES"
shows "$white" 5 24 69 8 640 200 || fail "the help box in HERCULES is not white"
keys Escape Return Escape Up Return
wait_until shows "$blue" 15 40 46 $text 640 400 || fail "no mode list for CGA"
keys 1 Return Down Down Down Down Down Down Down Down Down Down Down Return alt+h
wait_until shows "$black_white" 5 2 14 8 320 200 || fail "the help's first line in CGA"
shows "$white" 5 16 39 8 320 200 || fail "the help box in CGA is not white to its last column"
shows "$black_white" 4 40 40 8 320 200 || fail "no frame corner in column 40 in CGA"
python3 "$x_window" close "$window"
ended_with 0

# A close while the mode list asks for a number.
start_orvex "$program"
wait_until shows "$blue" 12 5 5 $text 640 400 || fail "no menu screen the third time"
keys Escape Up Return
wait_until shows "$blue" 15 40 46 $text 640 400 || fail "no mode list the third time"
python3 "$x_window" close "$window"
ended_with 0
[ ! -s "$work/orvex.out" ] || fail "orvex wrote on the terminal"
echo "orvex in its window: all checks passed"
