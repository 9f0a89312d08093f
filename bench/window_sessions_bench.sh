#!/usr/bin/env bash
# Makes two logs of about 1 GB with tools/gen_sample_log.py (10 columns,
# Framerate third, seed 9), one with a single session and one with 50, and
# one of the real shape (--real-shape: 40 columns, a session every 100,000
# rows), into DIR (default /tmp/korvale-bench, kept for later runs), and runs
# the window's session benchmark on each; further arguments go to the
# benchmark (--benchmark_filter=Analyze, say).
#   bench/window_sessions_bench.sh [--dir DIR] [BUILD_DIR] [BENCHMARK_ARGS...]    (default: build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=/tmp/korvale-bench
if [ "${1:-}" = --dir ]; then
  dir="$2"
  shift 2
fi
build="${1:-build/bench}"
shift || true
bench="$build/bench/korvale_window_sessions_bench"
[ -x "$bench" ] || { echo "no $bench: build the bench preset first" >&2; exit 1; }
mkdir -p "$dir"
for shape in 1 50 real; do
  if [ "$shape" = real ]; then
    log="$dir/real-shape-1g.hml"
    [ -s "$log" ] || python3 tools/gen_sample_log.py --real-shape --target-bytes 1000000000 "$log"
  else
    log="$dir/sessions-$shape-1g.hml"
    [ -s "$log" ] || python3 tools/gen_sample_log.py --columns 10 --framerate-column 3 --seed 9 \
      --sessions "$shape" --target-bytes 1000000000 "$log"
  fi
  echo "== $log"
  KORVALE_BENCH_LOG="$log" "$bench" "$@"
done
