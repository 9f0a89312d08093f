#!/usr/bin/env bash
# Another build of korvale-cli must print what the reference build prints, on
# standard output and standard error, with the same exit status: the software
# extended type against the x87, or a build for another processor run through
# its emulator or node.
#
# Usage: compare-cli-builds.sh REFERENCE_CLI OTHER_CLI_COMMAND...
#   REFERENCE_CLI        the korvale-cli whose output stands (x86-64, x87)
#   OTHER_CLI_COMMAND... the command that runs the other one, e.g.
#                        build/soft/cli/korvale-cli, or
#                        qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/cli/korvale-cli
# The logs: ../shared/real-logs (KORVALE_REAL_LOGS_DIR), the samples, the
# fixtures that tools/gen_fixture_logs.py writes, and one with values beyond
# the extended range and the doubles'. Each option set runs on each log alone
# and on all of them in one call, in C.UTF-8 and, where it is installed,
# de_DE.UTF-8. Exits 0 when all agree, 1 otherwise.
set -uo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 REFERENCE_CLI OTHER_CLI_COMMAND..." >&2
  exit 2
fi
reference="$1"
shift
other=("$@")
root="$(cd "$(dirname "$0")/.." && pwd)"
real_logs="${KORVALE_REAL_LOGS_DIR:-$root/../shared/real-logs}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/fixtures" "$scratch/edges"
python3 "$root/tools/gen_fixture_logs.py" "$scratch/fixtures" >/dev/null
# Values that reach the ends of the format: the largest, subnormal ones, past
# the doubles' range, and a sum that overflows (an error on its line).
printf '%s\r\n' "00, 01-07-2026 15:00:00, Hardware monitoring log v1.6" \
  "02, 01-07-2026 15:00:00, Framerate          , Power              " \
  "03, 01-07-2026 15:00:00, FPS                , W                  " >"$scratch/edges/beyond-doubles.hml"
for value in 1.5E400 2.25E-4940 0.1 1.18973149535723176502E4932 3.6451995318824746025E-4951 7E-320 1E308 60.125; do
  printf '%s\r\n' "80, 01-07-2026 15:00:01, $value, 1E-4940" >>"$scratch/edges/beyond-doubles.hml"
done
cp "$scratch/edges/beyond-doubles.hml" "$scratch/edges/overflow.hml"
printf '%s\r\n' "80, 01-07-2026 15:00:02, 1.18973149535723176502E4932, 1" \
  "80, 01-07-2026 15:00:03, 1.18973149535723176502E4932, 1" >>"$scratch/edges/overflow.hml"
printf '%s\r\n' "80, 01-07-2026 15:00:04, 1E5000, 1" >"$scratch/edges/beyond-range.hml"

files=()
for input in "$real_logs" "$root/samples" "$scratch/fixtures" "$scratch/edges"; do
  [ -d "$input" ] || continue
  while IFS= read -r -d '' file; do files+=("$file"); done < <(find "$input" -name '*.hml' -print0 | sort -z)
done

option_sets=(
  ""
  "--json"
  "--csv"
  "--sensors"
  "--sensors --json"
  "--compare"
  "--compare --json"
  "--compare --csv"
  "--classic"
  "--drop-first 0 --drop-last 0"
  "--drop-first 5s --drop-last 3s"
  "--drop-first 2 --drop-last 7s --percentile 5,1,0.1 --below 30,59.5,144"
  "--session each --json"
)
locales=(C.UTF-8)
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then locales+=(de_DE.UTF-8); fi

compared=0
differing=0
compare() {
  local locale="$1"
  shift
  LC_ALL="$locale" "$reference" "$@" >"$scratch/reference.out" 2>"$scratch/reference.err"
  local reference_status=$?
  LC_ALL="$locale" "${other[@]}" "$@" >"$scratch/other.out" 2>"$scratch/other.err"
  local other_status=$?
  compared=$((compared + 1))
  if [ "$reference_status" -ne "$other_status" ] || ! cmp -s "$scratch/reference.out" "$scratch/other.out" ||
    ! cmp -s "$scratch/reference.err" "$scratch/other.err"; then
    differing=$((differing + 1))
    echo "DIFFERS (LC_ALL=$locale): korvale-cli $*"
    echo "  exit status: reference $reference_status, other $other_status"
    diff "$scratch/reference.out" "$scratch/other.out" | sed 's/^/  stdout /' | head -20
    diff "$scratch/reference.err" "$scratch/other.err" | sed 's/^/  stderr /' | head -20
  fi
}

for locale in "${locales[@]}"; do
  for options in "${option_sets[@]}"; do
    read -r -a option_words <<<"$options"
    for file in "${files[@]}"; do compare "$locale" "${option_words[@]}" "$file"; done
    compare "$locale" "${option_words[@]}" "${files[@]}"
  done
done

echo "$compared runs compared on ${#files[@]} logs, locales: ${locales[*]}; $differing differ"
[ "$differing" -eq 0 ]
