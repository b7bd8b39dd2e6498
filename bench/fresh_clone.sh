#!/usr/bin/env bash
# Times a fresh clone of the commit checked out here (or $COMMIT) on two cores (not part of
# the tests):
#   bench/fresh_clone.sh run    from the clone to the first screen of scripts/run, in tmux
#   bench/fresh_clone.sh test   from the clone to the end of scripts/test
# The Debian packages must be there already. CORES names the two cores (default 0,1). The
# clone gets a home folder of its own, so the install and the ccache cache start empty;
# CCACHE_DIR=folder uses that cache instead, CCACHE_DISABLE=1 compiles without ccache.
set -euo pipefail
mode=${1:-}
case "$mode" in
  run | test) ;;
  *) echo "usage: bench/fresh_clone.sh run|test" >&2; exit 2 ;;
esac
source=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source" rev-parse "${COMMIT:-HEAD}")
cores=${CORES:-0,1}
work=$(mktemp -d)
socket="fresh-clone-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"

start=$(date +%s.%N)
elapsed() { awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }'; }
git clone -q --no-checkout "$source" "$work/clone"
git -C "$work/clone" checkout -q "$commit"
cd "$work/clone"

if [ "$mode" = test ]; then
  taskset -c "$cores" scripts/test >"$work/test.log" 2>&1 || { tail -30 "$work/test.log"; exit 1; }
  grep -E 'tests passed|Total Test time' "$work/test.log"
  printf 'scripts/test from a fresh clone on cores %s: %.0f s\n' "$cores" "$(elapsed)"
  exit 0
fi

tmux -L "$socket" -f /dev/null new-session -d -s run -x 80 -y 25 \
  "taskset -c $cores scripts/run; sleep 600"
# A benchmark, so it looks at the pane until the welcome box is there (30 minutes at most).
for _ in $(seq 9000); do
  if tmux -L "$socket" capture-pane -p -t run | grep -qF "M E R I D O L A"; then
    printf 'first screen of scripts/run from a fresh clone on cores %s: %.0f s\n' "$cores" "$(elapsed)"
    exit 0
  fi
  sleep 0.2
done
echo "no first screen after 30 minutes" >&2
tmux -L "$socket" capture-pane -p -t run >&2
exit 1
