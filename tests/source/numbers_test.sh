#!/usr/bin/env bash
# Numbers are read by ui::ReadNumber and written by ui::FormatAmount and std::to_chars only:
# the C library's readers and printf's floating conversions, and streams, take the user's
# locale, where a decimal comma would drop the cents. Scans the program's sources.
# Usage: numbers_test.sh <source tree>
set -uo pipefail
cd "$1" || exit 1
folders=(accounts bills budgets common demo graph help reports shell store transactions ui)
# The one reader and the one formatter may use what they need.
allowed='^ui/(number_text|format_amount)\.cpp:'
failures=0
scan() { # scan <what> <perl regex>
  local hits
  hits=$(grep -rnP --include='*.cpp' --include='*.h' -- "$2" "${folders[@]}" | grep -vP "$allowed")
  if [ -n "$hits" ]; then
    echo "FAIL: $1:"; echo "$hits"; failures=$((failures + 1))
  else
    echo "ok: no $1"
  fi
}
scan "C library number readers" '\b(strto(d|f|ld)|atof|stod|stof|stold)\s*\('
scan "scanf" '\b[sf]?scanf\s*\('
scan "floating printf conversions" 'printf\s*\(.*"[^"]*%[-+ #0'"'"'0-9.*]*[lL]?[fFeEgGaA]'
scan "streams formatting numbers" '\b(o|i)?stringstream\b|<iomanip>|std::(fixed|setprecision|scientific)\b'
scan "std::to_string of a floating value" 'to_string\s*\(\s*(static_cast<double>|[^()]*\b(amount|balance|total|value)\b)'
scan "setlocale of LC_ALL" 'setlocale\s*\(\s*LC_ALL'
[ "$failures" -eq 0 ] && echo "all number checks passed"
exit $((failures > 0))
