#!/usr/bin/env bash
# orvex --png draws the picture the window shows: the same charts of the demo books, chosen in
# the real window (Xvfb, keys from xdotool) and written with --png, are equal pixel for pixel,
# in every display mode the window offers and with the parameters set in both ways.
# Usage: orvex_png_window_test.sh <orvex> <share folder with the demo books C/DEMO>
set -euo pipefail

orvex="$(realpath "$1")"
share="$(realpath "$2")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
x_window="$source_dir/tests/graph/x_window.py"
source "$(dirname "$0")/x_display.sh"

# The program directory: the demo books are the current books.
program="$work/program"
mkdir -p "$program/C" "$program/HELPDOC"
cp -r "$share/C/DEMO" "$program/C/DEMO"
printf '"C:\\DEMO\\"\r\n' >"$program/DFILE.DAT"
cp "$share/MXSCRN.DAT" "$program/"
cp "$share/HELPDOC/"*.SCR "$program/HELPDOC/"
export MERIDOLA_HOME="$program"

start_display

start_orvex "$work"

keys() { xdotool key --delay 20 "$@"; }
times() { local n=$1 key=$2; for ((i = 0; i < n; i++)); do printf '%s ' "$key"; done; }

# chart <name> <keys of the menus> -- <arguments of --png>: draws the chart in the window and
# with --png, and waits until the window shows that picture; back to the menus afterwards.
count=0
chart() {
  local name=$1; shift
  local menu=()
  while [ "$1" != -- ]; do menu+=("$1"); shift; done
  shift
  count=$((count + 1))
  local picture="$work/chart$count.png"
  "$orvex" --png "$picture" "$@" 2>"$work/png.err" || fail "$name: orvex --png $*: $(cat "$work/png.err")"
  keys "${menu[@]}"
  python3 "$x_window" same "$window" "$picture" "$failsafe" || fail "$name: the window's picture is not the PNG's"
  echo "ok: $name"
  keys Return
}

# Esc opens the parameter menu on its line 1; Screen Mode is its last line, and the mode list
# numbers the window's modes 1 CGA, 2 HERCULES, 3 EGA LOW, 4 EGA MED, 5 EGA HIGH, 6 MCGA HIGH,
# 7 VGA and 8 MCGA LOW. The category menu opens on line 1 after a parameter was changed.
screen_mode() { keys Escape Up Return "$1" Return; }

chart "Net Worth in VGA, 3D bars" Down Return -- --chart "Net Worth"
# Display Bars (line 3 of the parameter menu) twice, then Show demo.
chart "the demonstration, three bars" Escape Down Down Return Escape Down Down Return $(times 11 Down) Return \
  -- --chart demo --bars 3
# Starting Month three times, Ending Month three times, 3D Bars OFF, the first account.
chart "the first account, April to September, flat" \
  Escape Return Escape Return Escape Return Escape Down Return Escape Down Return Escape Down Return \
  Escape Down Down Down Return Return Return -- --account CH --from 4 --to 9 --flat --bars 3
# The months stay as set for the rest of the run.
screen_mode 2
chart "Net Income in HERCULES, two bars told apart by a pattern" Down Down Return \
  -- --chart "Net Income" --bars 3 --mode 2 --from 4 --to 9
screen_mode 1
chart "Total Assets in CGA" $(times 5 Down) Return -- --chart "Total Assets" --mode 1 --from 4 --to 9
screen_mode 3
chart "Total Expense in EGA LOW" $(times 10 Down) Return -- --chart "Total Expense" --mode 7 --from 4 --to 9
screen_mode 4
chart "Credit Cards in EGA MED" $(times 6 Down) Return -- --chart "Credit Cards" --mode 8 --from 4 --to 9
screen_mode 5
chart "Total Liabilities in EGA HIGH" $(times 8 Down) Return \
  -- --chart "Total Liabilities" --mode 9 --from 4 --to 9
screen_mode 6
chart "Total Income in MCGA HIGH, its own palette" $(times 9 Down) Return \
  -- --chart "Total Income" --mode 11 --from 4 --to 9
screen_mode 8
chart "Bank Accounts in MCGA LOW" $(times 3 Down) Return \
  -- --chart "Bank Accounts" --mode 13 --from 4 --to 9

keys alt+q
gone() { ! kill -0 "$orvex_pid" 2>/dev/null; }
wait_until gone || fail "orvex still runs after Alt-Q"
status=0
wait "$orvex_pid" || status=$?
orvex_pid=""
[ "$status" -eq 0 ] || fail "orvex ended with $status"
echo "orvex --png and the window: all $count charts the same"
