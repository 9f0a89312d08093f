#!/usr/bin/env bash
# Makes two logs of about 1 GB with tools/gen_sample_log.py (10 columns,
# Framerate third, seed 9), one with a single session and one with 50, into
# /tmp/korvale-bench (kept for later runs), and runs the window's session
# benchmark on each.
#   bench/window_sessions_bench.sh [BUILD_DIR]    (default: build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/bench}"
bench="$build/bench/korvale_window_sessions_bench"
[ -x "$bench" ] || { echo "no $bench: build the bench preset first" >&2; exit 1; }
dir=/tmp/korvale-bench
mkdir -p "$dir"
for sessions in 1 50; do
  log="$dir/sessions-$sessions-1g.hml"
  [ -s "$log" ] || python3 tools/gen_sample_log.py --columns 10 --framerate-column 3 --seed 9 \
    --sessions "$sessions" --target-bytes 1000000000 "$log"
  echo "== $sessions session(s): $log"
  KORVALE_BENCH_LOG="$log" "$bench"
done
