#!/usr/bin/env bash
# The install of a build folder whose programs were never built is refused, naming what is
# missing and how to build it, and leaves nothing in the prefix.
# Usage: unbuilt_install_test.sh <source folder> <cmake>
set -uo pipefail

source_dir=$1
cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cmake" -S "$source_dir" -B "$work/build" -DMERIDOLA_TESTS=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 1
fi
if "$cmake" --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  fail "the install of an unbuilt folder succeeded"
fi
grep -qF "$work/build/bin/meridola is missing: build the programs first" "$work/install.log" ||
  fail "the refusal names the missing program"
grep -qF -- "--target programs" "$work/install.log" || fail "the refusal says how to build it"
[ -z "$(find "$work/prefix" -type f 2>/dev/null)" ] || fail "files were installed: $(find "$work/prefix" -type f)"

if [ "$failures" -ne 0 ]; then
  cat "$work/install.log"
  exit 1
fi
echo "ok: the install of an unbuilt folder is refused"
