#!/usr/bin/env bash
# korvale-cli --sensors against the default session analysis on the 1 GB
# benchmark log: median wall time and peak RSS of each over --runs runs.
# Targets: --sensors at most 1.5 times the default, at most 64 MiB.
#
#   bench/sensors_vs_default.sh [--runs N] [--dir DIR] [KORVALE_CLI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
dir=/tmp/korvale-bench
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        *) break ;;
    esac
done
cli=${1:-$root/build/bench/cli/korvale-cli}
log=$dir/log-1000MB-40col-5sessions.hml
mkdir -p "$dir"
# The same log as cli_vs_tools.sh --sessions 5 --sizes 1000 makes and reuses.
[[ -f $log ]] || python3 "$root/tools/gen_sample_log.py" --columns 40 --seed 7 --framerate-column 21 \
    --sessions 5 --target-bytes 1000000000 "$log"
cat "$log" > /dev/null

# Median seconds and KB of `runs` runs of the command.
measure() {
    local times=() peaks=() start end
    "$@" > /dev/null
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        /usr/bin/time -f %M -o "$dir/peak" "$@" > /dev/null
        end=$EPOCHREALTIME
        times+=("$(echo "$end - $start" | bc)")
        peaks+=("$(cat "$dir/peak")")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
    printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

read -r -d '' plain_s plain_kb < <(measure "$cli" --drop-first 0 --drop-last 0 "$log"; printf '\0') || true
read -r -d '' sensors_s sensors_kb < <(measure "$cli" --sensors --drop-first 0 --drop-last 0 "$log"; printf '\0') || true
echo "default:   ${plain_s} s, ${plain_kb} KB"
echo "--sensors: ${sensors_s} s, ${sensors_kb} KB"
echo "ratio $(echo "scale=2; $sensors_s / $plain_s" | bc) (target at most 1.5), peak $((sensors_kb / 1024)) MiB (target at most 64)"
