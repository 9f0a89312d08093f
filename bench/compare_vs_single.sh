#!/usr/bin/env bash
# End-to-end benchmark of korvale-cli --compare: comparing generated logs in
# one call against analysing the same logs one by one, one call each, warm
# cache. Prints the median wall time of each and their ratio (target: the
# comparison takes at most 1.5 times as long).
#
#   bench/compare_vs_single.sh [options] [KORVALE_CLI]
#     KORVALE_CLI      path of korvale-cli (default build/bench/cli/korvale-cli)
#     --logs N         number of logs (default 20)
#     --size MB        size of each log in megabytes (default 50)
#     --sessions S     recording sessions per log (default 3)
#     --runs N         timed runs of each way (default 3)
#     --dir DIR        where the logs are kept and reused (default /tmp/korvale-bench)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cli=$root/build/bench/cli/korvale-cli
logs=20
size=50
sessions=3
runs=3
dir=/tmp/korvale-bench

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case $1 in
        --logs) logs=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --sessions) sessions=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) cli=$1; shift ;;
    esac
done
if [[ ! -x $cli ]]; then
    echo "korvale-cli not found at $cli (build it or pass its path)" >&2
    exit 1
fi
if [[ -z ${EPOCHREALTIME:-} ]]; then
    echo "bash 5 or later is needed (EPOCHREALTIME)" >&2
    exit 1
fi

# Logs of 10 columns, Framerate the third, each with its own seed; kept for later runs.
folder=$dir/compare-${logs}x${size}mb-${sessions}s
mkdir -p "$folder"
files=()
for ((i = 1; i <= logs; i++)); do
    file=$folder/run$i.hml
    if [[ ! -s $file ]]; then
        python3 "$root/tools/gen_sample_log.py" --target-bytes $((size * 1000000)) --columns 10 \
            --framerate-column 3 --sessions "$sessions" --seed "$i" "$file" >/dev/null
    fi
    files+=("$file")
done
cat "${files[@]}" >/dev/null

one_by_one() { for file in "${files[@]}"; do "$cli" "$file" >/dev/null; done; }
# Two sets, as a user comparing two setups would give them.
half=$((logs / 2))
compare() {
    "$cli" --compare --set "A=$(IFS=,; echo "${files[*]:0:half}")" --set "B=$(IFS=,; echo "${files[*]:half}")" \
        >/dev/null
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The median wall time of `runs` runs of a function, after one untimed run.
time_of() {
    local times=() start end
    "$1"
    for ((r = 0; r < runs; r++)); do
        start=$EPOCHREALTIME
        "$1"
        end=$EPOCHREALTIME
        times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")
    done
    printf '%s\n' "${times[@]}" | median
}

single_time=$(time_of one_by_one)
compare_time=$(time_of compare)
ratio=$(awk -v c="$compare_time" -v s="$single_time" 'BEGIN { printf "%.2f", c / s }')
printf '%d logs of %d MB, %d sessions each, median of %d runs\n' "$logs" "$size" "$sessions" "$runs"
printf '  one by one    %8s s\n' "$single_time"
printf '  --compare     %8s s\n' "$compare_time"
printf '  ratio         %8s   (target at most 1.5)\n' "$ratio"
