#!/usr/bin/env bash
# orvex_snapshot draws the demonstration in every display mode, each PNG of the mode's size, and
# refuses arguments it cannot use with a usage line.
# Usage: orvex_snapshot_test.sh path/to/orvex_snapshot
set -euo pipefail

snapshot="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

program="$work/program"
mkdir -p "$program"
cp "$source_dir/shell/delivered/DFILE.DAT" "$source_dir/shell/delivered/MXSCRN.DAT" "$program/"
cd "$program"

# Width and height from the PNG's header.
png_size() { python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

for case in 1:320x200 2:640x200 7:320x200 8:640x200 9:640x350 10:640x350 11:640x480 12:640x480 13:320x200; do
  mode="${case%%:*}"
  for bars in 1 3; do
    "$snapshot" "$work/mode$mode.png" "$mode" "$bars" 2>"$work/err" || fail "mode $mode, $bars bars: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "mode $mode said: $(cat "$work/err")"
    [ "$(png_size "$work/mode$mode.png")" = "${case#*:}" ] || fail "mode $mode is $(png_size "$work/mode$mode.png")"
  done
done
"$snapshot" "$work/default.png" || fail "no picture without MODE"
[ "$(png_size "$work/default.png")" = 640x480 ] || fail "the default is not VGA"

# Each refusal: exit code 2, a line that says what is wrong, then the usage line.
refused() {  # refused "what it says" arguments...
  local says="$1"
  shift
  set +e
  "$snapshot" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  set -e
  [ "$status" -eq 2 ] || fail "'$*' ended with $status"
  [ ! -s "$work/out" ] || fail "'$*' wrote on standard output"
  [ "$(sed -n 1p "$work/err")" = "orvex_snapshot: $says" ] || fail "'$*' said: $(cat "$work/err")"
  [ "$(sed -n 2p "$work/err")" = "Usage: orvex_snapshot OUTPUT.png [MODE [BARS]]" ] || fail "'$*' gave no usage line"
  [ ! -e "$work/refused.png" ] || fail "'$*' wrote a picture"
}
refused "no OUTPUT.png given"
refused "no display mode '5'" "$work/refused.png" 5
refused "no display mode '14'" "$work/refused.png" 14
refused "no display mode 'vga'" "$work/refused.png" vga
refused "no display mode ''" "$work/refused.png" ""
refused "BARS is 1, 2 or 3, not '0'" "$work/refused.png" 12 0
refused "BARS is 1, 2 or 3, not '4'" "$work/refused.png" 12 4
refused "BARS is 1, 2 or 3, not '2x'" "$work/refused.png" 12 2x
refused "too many arguments" "$work/refused.png" 12 3 1
echo "orvex_snapshot: all checks passed"
