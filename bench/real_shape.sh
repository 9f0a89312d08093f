#!/usr/bin/env bash
# korvale-cli's default session analysis on logs shaped like those that
# recorders write, against `cat FILE > /dev/null` and against mawk computing
# the same minimum, average and maximum of the frame-rate column, warm cache:
#   - a 1 GB log, one session every 100,000 rows (gen_sample_log.py --real-shape);
#   - a log of 17,794 sessions of 2 rows each (--session-rows 2).
# Reports median wall times, the ratios, korvale-cli's peak RSS and the load
# average, all from one run.
#
#   bench/real_shape.sh [--runs N] [--dir DIR] [KORVALE_CLI]
#     KORVALE_CLI  path of korvale-cli (default build/bench/cli/korvale-cli)
#     --runs N     timed runs per command (default 5)
#     --dir DIR    where the logs are made once and reused (default /tmp/korvale-real)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
dir=/tmp/korvale-real
cli=$root/build/bench/cli/korvale-cli
# Framerate stands at value column 21: comma-separated field 23 of a data row.
field=23

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) cli=$1; shift ;;
    esac
done
for tool in mawk python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done
[[ -x $cli ]] || { echo "korvale-cli not found at $cli (build it or pass its path)" >&2; exit 1; }

mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

source "$here/real_shape_logs.sh"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v limit="$2" -v dir="$3" 'BEGIN { print ((dir == "le" ? v <= limit : v >= limit) ? "ok" : "MISSED") }'; }

real=$(make_log real-1GB.hml --target-bytes 1000000000)
many=$(make_log many-sessions.hml --session-rows 2 --na-rows 0 --rows 35588)

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
lines=()
checks=()
# shape NAME FILE CAT-LIMIT MAWK-LIMIT (empty for none)
shape() {
    local name=$1 file=$2 cat_limit=$3 mawk_limit=$4
    cat "$file" >/dev/null
    measure cat cat "$file"
    measure cli "$cli" "$file"
    measure mawk mawk -F, -v drop_first=0 -v drop_last=0 -v field=$field -v data_rows=1 \
        -f "$here/frame_rate_stats.awk" "$file"
    local cli_cat mawk_cli
    cli_cat=$(ratio "$cli_time" "$cat_time")
    mawk_cli=$(ratio "$mawk_time" "$cli_time")
    local mawk_cell=$mawk_cli
    if [[ -n $mawk_limit ]]; then mawk_cell="$mawk_cli $(verdict "$mawk_cli" "$mawk_limit" ge)"; fi
    lines+=("$(printf '%-14s %7.0f %7s %7s %7s %12s %12s %11s' "$name" "$(stat -c %s "$file" | awk '{ print $1 / 1e6 }')" \
        "$cli_time" "$cat_time" "$mawk_time" "$cli_cat $(verdict "$cli_cat" "$cat_limit" le)" "$mawk_cell" \
        "$(mib "$cli_rss") $(verdict "$(mib "$cli_rss")" 64 le)")")
    # Without drops korvale-cli pools the same samples that mawk reads.
    "$cli" --drop-first 0 --drop-last 0 "$file" >"$work/cli.full" 2>/dev/null || true
    head -n 4 "$work/cli.full" >"$work/cli.out"
    mawk -F, -v drop_first=0 -v drop_last=0 -v field=$field -v data_rows=1 \
        -f "$here/frame_rate_stats.awk" "$file" >"$work/mawk.out"
    if cmp -s "$work/cli.out" "$work/mawk.out"; then
        checks+=("$name: korvale-cli and mawk agree: $(paste -sd ' ' "$work/cli.out")")
    else
        checks+=("$name: korvale-cli [$(paste -sd ' ' "$work/cli.out")] and mawk [$(paste -sd ' ' "$work/mawk.out")] DISAGREE")
    fi
}
shape "1 GB" "$real" 1.5 8
shape "many sessions" "$many" 3 ""

echo "korvale-cli FILE (default analysis, output to /dev/null) vs cat FILE > /dev/null vs mawk (min/avg/max of field $field)"
echo "warm cache, median of $runs runs; times in seconds, korvale-cli's peak RSS in MiB; $(nproc) cores"
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "targets: cli/cat <= 1.5 (1 GB) and <= 3 (many sessions), mawk/cli >= 8 (1 GB), peak RSS <= 64 MiB"
echo
printf '%-14s %7s %7s %7s %7s %12s %12s %11s\n' log MB cli cat mawk cli/cat mawk/cli "cli MiB"
for line in "${lines[@]}"; do echo "$line"; done
echo
for check in "${checks[@]}"; do echo "$check"; done
