#!/usr/bin/env bash
# orvex in a real X window (Xvfb): the menus, a chart, a help page over it, another display mode,
# and the end, driven with xdotool and checked on screenshots of the window.
# Usage: orvex_xvfb_test.sh path/to/orvex
set -euo pipefail

orvex="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/x_display.sh"

# The program directory, from the delivered files of the source tree.
program="$work/program"
mkdir -p "$program/HELPDOC"
cp "$source_dir/shell/delivered/DFILE.DAT" "$source_dir/shell/delivered/MXSCRN.DAT" "$program/"
cp "$source_dir/graph/delivered/HELPDOC/"*.SCR "$program/HELPDOC/"

# Without a display there is no window to open.
set +e
(cd "$program" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$orvex") >"$work/none.out" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display the exit code is $status"
grep -qx "Sorry. Graphics not available. Can't run ORVEX." "$work/none.out" || fail "no Sorry message: $(cat "$work/none.out")"

# A missing configuration file is named on standard error.
mkdir -p "$work/nocolours"
cp "$program/DFILE.DAT" "$work/nocolours/"
set +e
(cd "$work/nocolours" && HOME="$work" XDG_DATA_HOME="$work/data" "$orvex") >/dev/null 2>"$work/config.err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "without MXSCRN.DAT the exit code is $status"
grep -q "MXSCRN.DAT" "$work/config.err" || fail "the stop message names no file: $(cat "$work/config.err")"

start_display

start_orvex "$program"
timeout 30 xdotool windowsize --sync "$window" 800 600 || true

# The keys wait in the window's queue and are taken in order; each check below waits for what
# they draw.
keys() {
  for key in "$@"; do xdotool key --delay 40 "$key"; done
}

# The colour (as rrggbb) at a point of the 4:3 picture, given in picture pixels of a
# width x height screen (the text screen is 640 x 400).
colour_at() {
  xwd -id "$window" -silent >"$work/shot.xwd"
  python3 - "$work/shot.xwd" "$1" "$2" "$3" "$4" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, depth, width, height = h[0], h[3], h[4], h[5]
byte_order, bpp, line = h[7], h[11], h[12]
ncolors = h[19]
pixels = data[header + ncolors * 12:]
x, y, w, hh = map(float, sys.argv[2:6])
# The picture keeps 4:3 inside the window.
pw, ph = (width, width * 3 / 4) if width * 3 <= height * 4 else (height * 4 / 3, height)
left, top = (width - pw) / 2, (height - ph) / 2
px = int(left + (x + 0.5) * pw / w)
py = int(top + (y + 0.5) * ph / hh)
at = py * line + px * bpp // 8
value = int.from_bytes(pixels[at:at + 4], "little" if byte_order == 0 else "big")
print("%06x" % (value & 0xffffff))
PY
}

# Text cell (row, column) of the 80x25 text screen: one pixel near its top-left corner.
cell_colour() { colour_at $(( ($2 - 1) * 8 + 1 )) $(( ($1 - 1) * 16 + 1 )) 640 400; }

# expect <what> <colour> cell <row> <column> | at <x> <y> <width> <height>: waits until the
# point shows the colour (30 seconds at most).
expect() {
  local what=$1 want=$2 got end=$((SECONDS + 30))
  shift 2
  while :; do
    if [ "$1" = cell ]; then got=$(cell_colour "$2" "$3") || got=none; else got=$(colour_at "$2" "$3" "$4" "$5") || got=none; fi
    [ "$got" = "$want" ] && return 0
    [ "$SECONDS" -lt "$end" ] || fail "$what: colour $got, expected $want"
    sleep 0.1
  done
}

blue=0000aa white=ffffff black=000000 magenta=aa00aa
expect "the menu screen" "$blue" cell 12 5
expect "the category menu box" "$black" cell 10 45

# Show demo: a chart in the best mode (VGA, 640 x 480) with its plot area filled in magenta.
keys Down Down Down Down Down Down Down Down Down Down Down Return
expect "the plot area of the demo chart" "$magenta" at 140 62 640 480
expect "outside the plot area" "$black" at 314 49 640 480

# Alt-H: the chart's help page in a box from row 4, in the inverse colours (1 on 15 here); Esc
# puts the chart back.
keys alt+h
expect "the help box over the chart" "$white" at 314 49 640 480
keys Escape
expect "the chart after the help page" "$black" at 314 49 640 480

# Back to the menus; Alt-H there opens page 10 below the menu box.
keys Return
expect "the menus again" "$blue" cell 12 5
keys alt+h
expect "the menu help page" "$white" cell 19 40
keys Escape
expect "the menus after the help page" "$blue" cell 19 40

# Screen Mode: the mode list below the banner; 8 is MCGA LOW (320 x 200).
keys Escape Up Return
expect "the mode list screen" "$blue" cell 20 60
keys 8 Return
keys Down Down Down Down Down Down Down Down Down Down Down Return
expect "the plot area in MCGA LOW" "$magenta" at 70 22 320 200
keys Return

# Quit (the line after Show demo) ends the program.
keys Down Return
for _ in $(seq 300); do kill -0 "$orvex_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$orvex_pid" 2>/dev/null; then fail "orvex still runs after Quit"; fi
wait "$orvex_pid" || fail "orvex ended with $?"
orvex_pid=""

# Alt-Q ends it from the menus, as closing the window does.
(cd "$program" && exec "$orvex") >"$work/orvex.out" 2>&1 &
orvex_pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --name ORVEX | head -1)" || fail "no window the second time"
timeout 30 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
keys alt+q
for _ in $(seq 300); do kill -0 "$orvex_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$orvex_pid" 2>/dev/null; then fail "orvex still runs after Alt-Q"; fi
wait "$orvex_pid" || fail "orvex ended with $? after Alt-Q"
orvex_pid=""
echo "orvex in Xvfb: all checks passed"
