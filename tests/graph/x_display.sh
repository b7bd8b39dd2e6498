# What the window tests of orvex share, sourced by each: a work folder removed at the end with
# the programs they started, the failure that shows orvex's output, a wait for a condition, an
# X display of their own and the window of an orvex started in a folder.
work="$(mktemp -d)"
failsafe=30
xvfb_pid=""
orvex_pid=""
cleanup() {
  [ -n "$orvex_pid" ] && kill "$orvex_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/orvex.out" ] && sed 's/^/orvex: /' "$work/orvex.out" >&2
  exit 1
}

# Runs the condition (a command) until it holds; false after the failsafe.
wait_until() {
  local deadline=$((SECONDS + failsafe))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A display of our own: Xvfb takes a free number itself (no race with another X server over
# the lock files) and writes it down once it accepts connections.
start_display() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t "$failsafe" number <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$number"
  xdpyinfo >/dev/null 2>&1 || fail "no connection to Xvfb on $DISPLAY"
}

# start_orvex <folder> [arguments]: orvex started there, its window found and focused.
window=""
start_orvex() {
  local folder=$1; shift
  (cd "$folder" && exec "$orvex" "$@") >"$work/orvex.out" 2>&1 &
  orvex_pid=$!
  window="$(timeout "$failsafe" xdotool search --sync --onlyvisible --name ORVEX | head -1)" || fail "no window"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}
