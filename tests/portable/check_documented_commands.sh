#!/usr/bin/env bash
# The docs' command lines that run this build's korvale-cli must run as
# written, from the repository's root, and print what the x86-64 korvale-cli
# prints for the same arguments.
#
# Usage: check_documented_commands.sh REFERENCE_CLI "COMMAND PREFIX" DOC...
# A line of a DOC that starts with COMMAND PREFIX and a space is one to run.
# Exits 77 (skipped) when there is no reference build.
set -uo pipefail

reference_cli="$1" prefix="$2"
shift 2
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root" || exit 1

if [ ! -x "$reference_cli" ]; then
  echo "SKIP: no reference korvale-cli at $reference_cli (build the default preset first)"
  exit 77
fi

found=0
failed=0
while IFS= read -r line; do
  found=$((found + 1))
  arguments="${line#"$prefix" }"
  if ! actual="$(bash -c "$line" 2>&1)"; then
    echo "FAILS: $line"
    echo "$actual" | head -5
    failed=$((failed + 1))
  elif [ "$actual" != "$(bash -c "\"$reference_cli\" $arguments" 2>&1)" ]; then
    echo "PRINTS OTHER THAN x86-64: $line"
    failed=$((failed + 1))
  fi
done < <(grep -h -- "^$prefix " "$@" | sort -u)

if [ "$found" -eq 0 ]; then
  echo "no line of $* starts with \"$prefix \""
  exit 1
fi
echo "$found documented command lines run; $failed failed"
[ "$failed" -eq 0 ]
