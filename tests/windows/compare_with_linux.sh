#!/usr/bin/env bash
# korvale-cli.exe under Wine must print what the Linux korvale-cli prints, on
# standard output and standard error, with the same exit status. The Windows
# program ends its lines with CR LF; those become LF before the comparison.
#
# Usage: compare_with_linux.sh LINUX_CLI WINDOWS_CLI WINE_RUN WINE_PREFIX INPUT...
# WINE_PREFIX-<locale> is the Wine prefix of each locale, made on first use.
# An INPUT folder stands for every .hml file under it, found when the test runs.
# Exits 77 (skipped) when there is nothing to compare with or nothing to compare.
set -uo pipefail

linux_cli="$1" windows_cli="$2" wine_run="$3" wine_prefix="$4"
shift 4

if [ ! -x "$linux_cli" ]; then
  echo "SKIP: no Linux korvale-cli at $linux_cli (build the default preset first)"
  exit 77
fi

files=()
for input in "$@"; do
  if [ -d "$input" ]; then
    while IFS= read -r -d '' file; do files+=("$file"); done < <(find "$input" -name '*.hml' -print0 | sort -z)
  elif [ -f "$input" ]; then
    files+=("$input")
  fi
done
if [ "${#files[@]}" -eq 0 ]; then
  echo "SKIP: no .hml files in $*"
  exit 77
fi

# Each option set runs on each file alone and on all files in one call.
option_sets=("" "--classic" "--json" "--drop-first 0 --drop-last 0" "--compare")
# UTF-8 locales, in which Wine hands the program its arguments whole; under a
# decimal comma the results are written with it, on both systems.
locales=(C.UTF-8)
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then locales+=(de_DE.UTF-8); fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The first file once more under a name outside every ANSI code page, which
# the output (a name line, or the JSON) shows.
mkdir "$scratch/inputs"
cp "${files[0]}" "$scratch/inputs/ログ-Ω-$(basename "${files[0]}")"
files+=("$scratch/inputs/ログ-Ω-$(basename "${files[0]}")")
compared=0
differing=0

compare() {
  local locale="$1"
  shift
  LC_ALL="$locale" "$linux_cli" "$@" >"$scratch/linux.out" 2>"$scratch/linux.err"
  local linux_status=$?
  # A prefix for each locale: Wine keeps the regional settings in the prefix
  # and sets them anew whenever a program starts under another locale.
  LC_ALL="$locale" "$wine_run" "$wine_prefix-$locale" "$windows_cli" "$@" >"$scratch/windows.crlf" \
    2>"$scratch/windows.errcrlf"
  local windows_status=$?
  sed 's/\r$//' "$scratch/windows.crlf" >"$scratch/windows.out"
  sed 's/\r$//' "$scratch/windows.errcrlf" >"$scratch/windows.err"
  compared=$((compared + 1))
  if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$scratch/linux.out" "$scratch/windows.out" ||
    ! cmp -s "$scratch/linux.err" "$scratch/windows.err"; then
    differing=$((differing + 1))
    echo "DIFFERS (LC_ALL=$locale): korvale-cli $*"
    echo "  exit status: Linux $linux_status, Windows $windows_status"
    diff "$scratch/linux.out" "$scratch/windows.out" | sed 's/^/  stdout /' | head -20
    diff "$scratch/linux.err" "$scratch/windows.err" | sed 's/^/  stderr /' | head -20
  fi
}

for locale in "${locales[@]}"; do
  for options in "${option_sets[@]}"; do
    read -r -a option_words <<<"$options"
    for file in "${files[@]}"; do compare "$locale" "${option_words[@]}" "$file"; done
    [ "${#files[@]}" -gt 1 ] && compare "$locale" "${option_words[@]}" "${files[@]}"
  done
done

echo "$compared runs compared on ${#files[@]} files, locales: ${locales[*]}; $differing differ"
[ "$differing" -eq 0 ]
