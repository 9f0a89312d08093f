#!/usr/bin/env bash
# Another build of korvale-cli (ARM64 under qemu-user, WebAssembly under
# node, software arithmetic...) must print what the reference build prints,
# byte for byte, on standard output and standard error, with the same exit
# status: on the sample log, the logs under tests/ and the real logs beside
# the repo (../shared/real-logs, left out when absent) and four logs at the
# ends of the extended range made here, in text, JSON and CSV,
# with the sensors, compared, classic, and with drops in rows and in seconds,
# under C.UTF-8 and de_DE.UTF-8 (where installed). Only the system's wording
# for a failed open or read (strerror) may differ.
#
# Usage: tools/compare-cli-builds.sh REFERENCE_CLI OTHER_CLI_COMMAND...
#   e.g. tools/compare-cli-builds.sh build/default/cli/korvale-cli node build/wasm/cli/korvale-cli.js
# Exits 77 (skipped) when there is no reference build.
set -uo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: tools/compare-cli-builds.sh REFERENCE_CLI OTHER_CLI_COMMAND..." >&2
  exit 2
fi
reference_cli="$1"
shift
other_cli=("$@")
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ ! -x "$reference_cli" ]; then
  echo "SKIP: no reference korvale-cli at $reference_cli (build the default preset first)"
  exit 77
fi

files=("$root/samples/example.hml")
while IFS= read -r -d '' file; do files+=("$file"); done < <(find "$root/tests" -name '*.hml' -print0 | sort -z)
real_logs="$root/../shared/real-logs"
if [ -d "$real_logs" ]; then
  while IFS= read -r -d '' file; do files+=("$file"); done < <(find "$real_logs" -name '*.hml' -print0 | sort -z)
fi

# Each option set runs on all files in one call, which prints each file's
# figures; the default analysis also on each file alone. A run under qemu or
# node costs a second or so, hence not every set on every file.
option_sets=("" "--json" "--csv" "--sensors" "--sensors --json" "--sensors --csv" "--compare" "--compare --json"
  "--classic" "--classic --json" "--drop-first 0 --drop-last 0" "--drop-first 3s --drop-last 2s --json"
  "--classic --drop-first 5 --drop-last 1s")
locales=(C.UTF-8)
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then locales+=(de_DE.UTF-8); fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Logs at the ends of the extended range, where each build must fail, or not,
# with the same message on the same line: a value beyond the range, a sum
# that overflows, values that underflow to subnormals, and a field that does
# not read.
# 25 rows, so that the default drops keep the two in the middle.
row() { printf '80, 07-01-2026 15:21:%02d, %-20s,41.000\n' "$1" "$2"; }
around() {
  local second
  for second in $(seq 10 34); do
    case $second in 22) row "$second" "$1" ;; 23) row "$second" "$2" ;; *) row "$second" "$3" ;; esac
  done
}
around 1E4933 60.000 58.000 >"$scratch/beyond-range.hml"
around 1E4932 1.1E4932 60.000 >"$scratch/sum-overflows.hml"
around 3.6E-4951 1E-4951 1E-4940 >"$scratch/subnormal.hml"
around 5.8.1 60.000 58.000 >"$scratch/does-not-read.hml"
files+=("$scratch/beyond-range.hml" "$scratch/sum-overflows.hml" "$scratch/subnormal.hml" "$scratch/does-not-read.hml")
compared=0
differing=0

# The system's wording after "Cannot open file "NAME". " (or read), in text
# and in JSON, where the quotes are escaped.
without_system_wording() {
  sed -E 's/(Cannot (open|read) file \\?"[^"]*\\?"\.) [^"\\]*/\1 (system wording)/g' "$1"
}

compare() {
  local locale="$1"
  shift
  LC_ALL="$locale" "$reference_cli" "$@" >"$scratch/reference.out" 2>"$scratch/reference.err"
  local reference_status=$?
  LC_ALL="$locale" "${other_cli[@]}" "$@" >"$scratch/other.out" 2>"$scratch/other.err"
  local other_status=$?
  compared=$((compared + 1))
  local stream
  for stream in out err; do
    without_system_wording "$scratch/reference.$stream" >"$scratch/reference.$stream.cmp"
    without_system_wording "$scratch/other.$stream" >"$scratch/other.$stream.cmp"
  done
  if [ "$reference_status" -ne "$other_status" ] || ! cmp -s "$scratch/reference.out.cmp" "$scratch/other.out.cmp" ||
    ! cmp -s "$scratch/reference.err.cmp" "$scratch/other.err.cmp"; then
    differing=$((differing + 1))
    echo "DIFFERS (LC_ALL=$locale): korvale-cli $*"
    echo "  exit status: reference $reference_status, other $other_status"
    diff "$scratch/reference.out.cmp" "$scratch/other.out.cmp" | sed 's/^/  stdout /' | head -20
    diff "$scratch/reference.err.cmp" "$scratch/other.err.cmp" | sed 's/^/  stderr /' | head -20
  fi
}

for locale in "${locales[@]}"; do
  for file in "${files[@]}"; do compare "$locale" "$file"; done
  for options in "${option_sets[@]}"; do
    read -r -a option_words <<<"$options"
    compare "$locale" "${option_words[@]}" "${files[@]}"
  done
  # A file that cannot be opened, and one that is a folder, beside a good one.
  compare "$locale" "$root/tests/no-such-log.hml" "${files[0]}"
  compare "$locale" --json "$root/tests" "${files[0]}"
done

echo "$compared runs compared on ${#files[@]} files, locales: ${locales[*]}; $differing differ"
[ "$differing" -eq 0 ]
