#!/usr/bin/env bash
# Builds the fuzz targets in a build directory (configured here with the fuzz
# preset when it is not yet) and runs each for a bounded
# time on a copy of its seed corpus; the committed corpus is never changed.
#
#   fuzz/run_all.sh [build-dir, default build/fuzz] [seconds per target, default 60] [target...]
#
# Prints per target the executions and the coverage (cov, ft) of libFuzzer's
# final stats. Exits non-zero when any target found a crash; the work
# directory, whose path is printed, is then kept with the crashing inputs and
# the logs, and removed otherwise.
set -u

fuzz_dir=$(cd "$(dirname "$0")" && pwd)
# The fuzz preset's build folder unless another is given.
build_dir=$(realpath -m "${1:-$fuzz_dir/../build/fuzz}")
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(parse_extended format_extended extended_ops log_text drop_count analyze sessions csv_capture capframex)
fi

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  (cd "$fuzz_dir/.." && cmake --preset fuzz -B "$build_dir") || exit 2
fi
# Only the targets to run: a build for a few of them costs no more.
cmake --build "$build_dir" -j2 --target "${targets[@]/%/_fuzzer}" || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/korvale-fuzz.XXXXXX")
echo "work directory: $work"
failed=0
failed_targets=()
printf '%-18s %12s %8s %8s  %s\n' target executions cov ft result
for name in "${targets[@]}"; do
  binary="$build_dir/fuzz/${name}_fuzzer"
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$work/$name/artifacts"
  cp "$fuzz_dir/corpus/$name/." "$corpus/" -r
  dict=()
  [ -f "$fuzz_dir/$name.dict" ] && dict=("-dict=$fuzz_dir/$name.dict")
  "$binary" "$corpus" "${dict[@]}" \
    -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=25 \
    -max_len=16384 \
    -artifact_prefix="$work/$name/artifacts/" >"$work/$name/log" 2>&1
  status=$?
  # One process, one job: no -jobs/-workers, so the stats land in our log.
  log="$work/$name/log"
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  line=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$line")
  ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$line")
  # A slow unit is reported, not a fault: a hang is a timeout, which fails
  # with its own artifact, while a unit that a loaded machine merely stalled
  # finishes and is listed here.
  find "$work/$name/artifacts" -type f -name 'slow-unit-*' -printf "  slow unit (not counted): %f\n"
  crashes=$(find "$work/$name/artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  if [ "$status" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    result="FAILED (exit $status, $crashes artifact(s) in $work/$name/artifacts)"
    failed=1
    failed_targets+=("$name")
  else
    result=ok
  fi
  printf '%-18s %12s %8s %8s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
if [ $failed -eq 0 ]; then
  rm -rf "$work"
  exit 0
fi
# The work directory is gone with the machine in CI: show what broke here.
for name in "${failed_targets[@]}"; do
  log="$work/$name/log"
  echo "== $name"
  grep -a -E '^\*\*\* |ERROR: |^SUMMARY' "$log" | cut -c1-2000 | grep . || tail -n 20 "$log"
  for artifact in "$work/$name/artifacts"/*; do
    [ -f "$artifact" ] || continue
    echo "-- $(basename "$artifact"), base64:"
    base64 -w 120 "$artifact" | head -c 65536
    echo
  done
done
exit 1
