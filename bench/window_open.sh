#!/usr/bin/env bash
# The window on logs shaped like those that recorders write, warm cache:
#   - from starting `korvale FILE` to its caption naming FILE, under Xvfb,
#     and the window's peak RSS by then, on the 1 GB log of
#     gen_sample_log.py --real-shape, on the log of 17,794 sessions of 2 rows
#     (bench/real_shape.sh's) and on a 1 MB one;
#   - from making the window to the first paint of the text, and the whole
#     Analyze command (korvale_window_sessions_bench, offscreen);
# each beside `cat FILE > /dev/null` measured in the same run, with the load.
# Goals: open within 5x cat and Analyze within 3x cat on 1 GB and on many
# sessions, peak RSS at most 1.1x the file on 1 GB, first paint of a 1 MB log
# within 0.3 s of the start.
#
#   bench/window_open.sh [--runs N] [--dir DIR] [BUILD_DIR]
#     BUILD_DIR  a build with the bench targets (default build/bench)
#     --runs N   timed runs per measure (default 5)
#     --dir DIR  where the logs are made once and reused (default /tmp/korvale-real)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
dir=/tmp/korvale-real
build=$root/build/bench

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) build=$1; shift ;;
    esac
done
app=$build/app/korvale
bench=$build/bench/korvale_window_sessions_bench
for tool in xvfb-run xwininfo python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (xvfb, x11-utils)" >&2; exit 1; }
done
[[ -x $app && -x $bench ]] || { echo "no $app or $bench: build the bench preset first" >&2; exit 1; }

mkdir -p "$dir"
export LC_ALL=C
source "$here/real_shape_logs.sh"
big=$(make_log real-1GB.hml --target-bytes 1000000000)
many=$(make_log many-sessions.hml --session-rows 2 --na-rows 0 --rows 35588)
small=$(make_log real-1MB.hml --target-bytes 1000000)

# Everything else runs under one virtual X server.
export FONTCONFIG_FILE=$root/tests/fonts.conf
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" bash -s "$here" "$app" "$bench" "$runs" "$big" "$many" "$small" <<'INNER'
set -euo pipefail
here=$1 app=$2 bench=$3 runs=$4
shift 4
source "$here/real_shape_logs.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "ok" : "MISSED" }'; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }

# cat_time FILE: median wall seconds of cat FILE > /dev/null.
cat_time() {
    local times=() i start
    cat "$1" >/dev/null
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        cat "$1" >/dev/null
        times+=("$(seconds "$start" "$EPOCHREALTIME")")
    done
    printf '%s\n' "${times[@]}" | median
}

# caption FILE: sets caption_time (median seconds from starting korvale FILE
# to a window named "Korvale (FILE)") and caption_rss (median peak RSS in
# KiB by then).
caption() {
    local file=$1 times=() rss=() i start pid
    for ((i = 0; i <= runs; i++)); do
        start=$EPOCHREALTIME
        "$app" "$file" >/dev/null 2>&1 &
        pid=$!
        until xwininfo -root -tree 2>/dev/null | grep -qF "\"Korvale ($file)\""; do sleep 0.005; done
        # The first run only warms the cache and the program.
        if ((i > 0)); then
            times+=("$(seconds "$start" "$EPOCHREALTIME")")
            rss+=("$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")")
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    caption_time=$(printf '%s\n' "${times[@]}" | median)
    caption_rss=$(printf '%s\n' "${rss[@]}" | median)
}

# in_window FILE BENCHMARK: median milliseconds of one benchmark of the
# window's bench (3 iterations each, $runs repetitions).
in_window() {
    KORVALE_BENCH_LOG=$1 QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="^$2/" \
        --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
        python3 -c 'import json, sys
print(next("%.4f" % (b["real_time"] / 1000) for b in json.load(sys.stdin)["benchmarks"]
           if b.get("aggregate_name") == "median"))'
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
for file in "$@"; do
    bytes=$(stat -L -c %s "$file")
    cat_s=$(cat_time "$file")
    caption "$file"
    paint_s=$(in_window "$file" BM_OpenToFirstPaint)
    analyze_s=$(in_window "$file" BM_Analyze)
    rss_ratio=$(awk -v k="$caption_rss" -v b="$bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
    # The time goals hold for the big logs, the memory goal for the 1 GB one
    # (the window alone takes about 39 MB); the 1 MB log is timed for its paint.
    if ((bytes > 10000000)); then
        rss_cell=$rss_ratio
        ((bytes > 500000000)) && rss_cell="$rss_ratio $(verdict "$rss_ratio" 1.1)"
        rows+=("$(printf '%-14s %7s %8s %8s %8s %10s %12s %14s' "$(basename "$file" .hml)" \
            "$cat_s" "$caption_time" "$paint_s" "$analyze_s" \
            "$(ratio "$caption_time" "$cat_s") $(verdict "$(ratio "$caption_time" "$cat_s")" 5)" \
            "$(ratio "$analyze_s" "$cat_s") $(verdict "$(ratio "$analyze_s" "$cat_s")" 3)" \
            "$rss_cell")")
    else
        rows+=("$(printf '%-14s %7s %8s %8s %8s %10s %12s %14s' "$(basename "$file" .hml)" \
            "$cat_s" "$caption_time" "$paint_s" "$analyze_s" "$(ratio "$caption_time" "$cat_s")" \
            "$(ratio "$analyze_s" "$cat_s")" "$rss_ratio")")
    fi
done
echo "The window, warm cache, median of $runs runs, seconds; $(nproc) cores"
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "caption: starting korvale FILE to its caption; paint: making the window to the first paint of the text"
echo "targets (1 GB, many sessions): caption/cat <= 5, analyze/cat <= 3; peak RSS <= 1.1x the file (1 GB); start to paint of 1 MB <= 0.3 s"
echo
printf '%-14s %7s %8s %8s %8s %10s %12s %14s\n' log cat caption paint analyze caption/cat analyze/cat "RSS/file"
for row in "${rows[@]}"; do echo "$row"; done
INNER
