#!/usr/bin/env bash
# End-to-end benchmark of a frame-time capture: korvale-cli's exact figures
# of a generated 1 GB PresentMon capture (the layout of 2.3.1 on, one game
# process, frame times of four decimals spread like a game's) against mawk
# computing the average, minimum and maximum of its MsBetweenPresents column
# and against `cat FILE > /dev/null`, warm cache. Reports the median wall
# time and peak RSS of each whole process, and checks that korvale-cli and
# mawk count the same frames and the same average.
#
#   bench/capture_vs_tools.sh [options] [KORVALE_CLI]
#     KORVALE_CLI   path of korvale-cli (default build/bench/cli/korvale-cli)
#     --runs N      timed runs per command (default 5)
#     --mb MB       size of the capture in megabytes (default 1000)
#     --dir DIR     where the capture is kept and reused (default /tmp/korvale-bench)
#
# Targets: korvale-cli at most 4 times cat's time, at least 8 times faster
# than mawk, and a peak RSS under 256 MiB.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
mb=1000
dir=/tmp/korvale-bench
cli=$root/build/bench/cli/korvale-cli

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --mb) mb=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) cli=$1; shift ;;
    esac
done
for tool in mawk python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x $cli ]] || { echo "korvale-cli not found at $cli (build it or pass its path)" >&2; exit 1; }

mkdir -p "$dir"
file=$dir/capture-${mb}MB.csv
if [[ ! -s $file ]]; then
    echo "generating $file"
    python3 "$root/tools/gen_capture.py" --target-bytes $((mb * 1000000)) "$file"
fi
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/real_shape_logs.sh"

# NAME's median time and peak RSS, as measure found them, shown as LABEL.
report() {
    local time=${1}_time rss=${1}_rss
    printf '%-12s %8.3f s %10d KiB\n' "$2" "${!time}" "${!rss}"
}

echo "capture: $file ($(stat -c %s "$file") bytes), $runs runs each"
measure cat sh -c "cat '$file' > /dev/null"
report cat cat
measure mawk mawk -f "$here/capture_stats.awk" "$file"
report mawk mawk
measure cli "$cli" --json "$file"
report cli korvale-cli

# The same frames and average, korvale-cli's to 6 decimals as mawk prints it.
read -r frames average _ < "$work/mawk.out"
python3 - "$work/cli.out" "$frames" "$average" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))
frames, average = int(sys.argv[2]), float(sys.argv[3])
mawk_fps = 1000 / average
ok = result["frames"] == frames and abs(result["average"] - mawk_fps) <= 1e-6 * mawk_fps
print(f"check: {result['frames']} frames, average {result['average']:.6f} FPS against mawk's "
      f"{frames} frames, {mawk_fps:.6f} FPS: {'same' if ok else 'DIFFERENT'}")
sys.exit(0 if ok else 1)
PY

echo "korvale-cli / cat:  $(echo "$cli_time / $cat_time" | bc -l | xargs printf '%.2f') (target at most 4)"
echo "mawk / korvale-cli: $(echo "$mawk_time / $cli_time" | bc -l | xargs printf '%.2f') (target at least 8)"
echo "korvale-cli peak RSS: $((cli_rss / 1024)) MiB (target under 256)"
