#!/usr/bin/env bash
# End-to-end benchmark: korvale-cli against mawk computing the same three
# numbers and against `cat FILE > /dev/null`, on generated logs of about
# 100 MB and 1 GB, warm cache. Reports the median wall time and peak RSS of
# each whole process over several runs, and checks that korvale-cli and
# mawk give the same numbers.
#
#   bench/cli_vs_tools.sh [options] [KORVALE_CLI]
#     KORVALE_CLI      path of korvale-cli (default build/bench/cli/korvale-cli)
#     --runs N         timed runs per command (default 5)
#     --sizes "MB..."  log sizes in megabytes (default "100 1000")
#     --columns N      columns per log (default 40)
#     --dir DIR        where the logs are kept and reused (default /tmp/korvale-bench)
#     --no-cli         time only mawk and cat (no korvale-cli needed)
#     --sessions S     logs of S recording sessions, Framerate at column 21,
#                      and korvale-cli's default session analysis (without
#                      drops) against mawk reading that column of the data
#                      rows; without it, one session with Framerate first
#                      and the classic analysis (--classic)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
sizes="100 1000"
columns=40
dir=/tmp/korvale-bench
use_cli=1
cli=$root/build/bench/cli/korvale-cli
drop_first=10
drop_last=10
sessions=0
framerate_column=21

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --sizes) sizes=$2; shift 2 ;;
        --columns) columns=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        --no-cli) use_cli=0; shift ;;
        --sessions) sessions=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) cli=$1; shift ;;
    esac
done

for tool in mawk python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
if [[ ! -x /usr/bin/time ]]; then
    echo "/usr/bin/time is missing: sudo apt-get install -y time" >&2
    exit 1
fi
if [[ $use_cli == 1 && ! -x $cli ]]; then
    echo "korvale-cli not found at $cli (build it, pass its path, or use --no-cli)" >&2
    exit 1
fi
if [[ -z ${EPOCHREALTIME:-} ]]; then
    echo "bash 5 or later is needed (EPOCHREALTIME)" >&2
    exit 1
fi

mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The numbers are compared as texts: both write "." under the C locale.
export LC_ALL=C

# The log of `mb` megabytes, generated once and reused afterwards.
log_for() {
    local mb=$1
    local file=$dir/log-${mb}MB-${columns}col.hml shape=()
    if [[ $sessions -gt 0 ]]; then
        file=$dir/log-${mb}MB-${columns}col-${sessions}sessions.hml
        shape=(--sessions "$sessions" --framerate-column "$framerate_column")
    fi
    if [[ ! -s $file ]]; then
        python3 "$root/tools/gen_sample_log.py" --columns "$columns" --seed 7 "${shape[@]}" \
            --target-bytes $((mb * 1000000)) "$file.part" >&2
        mv "$file.part" "$file"
    fi
    echo "$file"
}

median() { sort -g | awk -v format="$1" '{ v[NR] = $1 } END { printf format "\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME OUTPUT COMMAND...: runs the command once to warm up, then
# `runs` times; sets <NAME>_time (median seconds, from the shell's clock,
# since /usr/bin/time's %e has only two decimals) and <NAME>_rss (median
# peak RSS in KiB, from /usr/bin/time's %M) and <NAME>_cpu (median user +
# system seconds, which other load on the machine disturbs less). The command's standard output
# goes to OUTPUT.
measure() {
    local name=$1 output=$2
    shift 2
    local times=() rss=() cpu=() i start end status
    "$@" >"$output" 2>/dev/null || true
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        status=0
        /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >"$output" 2>"$work/stderr" || status=$?
        end=$EPOCHREALTIME
        if [[ $status != 0 ]]; then
            echo "$name exited with status $status:" >&2
            cat "$work/stderr" >&2
        fi
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
        rss+=("$(awk 'END { print $2 }' "$work/time")")
        cpu+=("$(awk 'END { print $3 + $4 }' "$work/time")")
    done
    printf -v "${name}_time" '%s' "$(printf '%s\n' "${times[@]}" | median %.4f)"
    printf -v "${name}_rss" '%s' "$(printf '%s\n' "${rss[@]}" | median %.0f)"
    printf -v "${name}_cpu" '%s' "$(printf '%s\n' "${cpu[@]}" | median %.2f)"
}

megabytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
verdict() { awk -v v="$1" -v limit="$2" -v dir="$3" 'BEGIN {
    ok = dir == "le" ? v <= limit : v >= limit
    printf "%s", ok ? "ok" : "MISSED" }'; }

if [[ $sessions -gt 0 ]]; then
    # Pooled over the sessions, without drops: what mawk computes over the rows.
    cli_analysis=()
    drop_first=0
    drop_last=0
    mawk_field=$((framerate_column + 2))
    mawk_data_rows=1
    cat_limit=2
    mawk_limit=5
    memory_limit_mb=64
else
    cli_analysis=(--classic)
    mawk_field=3
    mawk_data_rows=0
    cat_limit=4
    mawk_limit=3
    memory_limit_mb=
fi

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
cpu_rows=()
checks=()
for mb in $sizes; do
    file=$(log_for "$mb")
    bytes=$(stat -c %s "$file")
    # Warm the page cache.
    cat "$file" >/dev/null

    measure cat /dev/null cat "$file"
    measure mawk "$work/mawk.out" mawk -F, -v drop_first=$drop_first -v drop_last=$drop_last \
        -v field="$mawk_field" -v data_rows="$mawk_data_rows" -f "$here/frame_rate_stats.awk" "$file"
    if [[ $use_cli == 1 ]]; then
        measure cli "$work/cli.full" "$cli" "${cli_analysis[@]}" --drop-first $drop_first --drop-last $drop_last "$file"
        head -n 4 "$work/cli.full" >"$work/cli.out"
        if cmp -s "$work/cli.out" "$work/mawk.out"; then
            checks+=("$mb MB: korvale-cli and mawk agree: $(paste -sd ' ' "$work/cli.out")")
        else
            checks+=("$mb MB: korvale-cli and mawk DISAGREE: korvale-cli [$(paste -sd ' ' "$work/cli.out")] mawk [$(paste -sd ' ' "$work/mawk.out")]")
        fi
    else
        cli_cpu=-
        checks+=("$mb MB: mawk gives $(paste -sd ' ' "$work/mawk.out") (korvale-cli not run)")
    fi

    size_mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
    data_rows=$(grep -c '^80, ' "$file")
    if [[ $use_cli == 1 ]]; then
        cli_cat=$(ratio "$cli_time" "$cat_time")
        mawk_cli=$(ratio "$mawk_time" "$cli_time")
        rss_size=$(ratio "$((cli_rss * 1024))" "$bytes")
        if [[ -n $memory_limit_mb ]]; then
            memory_cell="$(megabytes "$cli_rss") $(verdict "$(megabytes "$cli_rss")" "$memory_limit_mb" le)"
        else
            memory_cell=$(megabytes "$cli_rss")
        fi
        cli_cells=("$cli_time" "$cli_cat $(verdict "$cli_cat" "$cat_limit" le)"
            "$mawk_cli $(verdict "$mawk_cli" "$mawk_limit" ge)" "$memory_cell"
            "$rss_size $(verdict "$rss_size" 1.25 le)")
    else
        cli_cells=(- - - - -)
    fi
    cpu_rows+=("$(printf '%-8s %9s %8s %8s %8s' "$size_mb" "$data_rows" "$cli_cpu" "$mawk_cpu" "$cat_cpu")")
    rows+=("$(printf '%-8s %9s %8s %8s %8s %11s %11s %9s %11s %9s' \
        "$size_mb" "$data_rows" "${cli_cells[0]}" "$mawk_time" "$cat_time" \
        "${cli_cells[1]}" "${cli_cells[2]}" "${cli_cells[3]}" "${cli_cells[4]}" "$(megabytes "$mawk_rss")")")
done

echo "korvale-cli ${cli_analysis[*]} --drop-first $drop_first --drop-last $drop_last vs mawk vs cat FILE > /dev/null"
if [[ $sessions -gt 0 ]]; then
    echo "$sessions sessions, Framerate at column $framerate_column (field $mawk_field for mawk)"
fi
echo "warm cache, median of $runs runs, $columns columns; times in seconds, memory in MB (1e6 bytes)"
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
echo "targets: cli/cat <= $cat_limit, mawk/cli >= $mawk_limit, cli peak RSS <= ${memory_limit_mb:+$memory_limit_mb MB and }1.25 x file size"
echo
printf '%-8s %9s %8s %8s %8s %11s %11s %9s %11s %9s\n' \
    "file MB" "data rows" "cli s" "mawk s" "cat s" "cli/cat" "mawk/cli" "cli MB" "RSS/file" "mawk MB"
for row in "${rows[@]}"; do echo "$row"; done
echo
echo "processor time, user + system seconds (median; /usr/bin/time's 10 ms resolution)"
printf '%-8s %9s %8s %8s %8s\n' "file MB" "data rows" "cli" "mawk" "cat"
for row in "${cpu_rows[@]}"; do echo "$row"; done
echo
for check in "${checks[@]}"; do echo "$check"; done
