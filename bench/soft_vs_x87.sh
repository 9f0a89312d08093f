#!/usr/bin/env bash
# The default analysis of the real-shaped 1 GB log (bench/real_shape.sh makes
# it) by korvale-cli with the x87's extended type against a build with the
# software one (the soft preset), warm cache. Reports each one's median wall
# time and peak RSS, the ratio, and whether the outputs are the same bytes.
#
#   bench/soft_vs_x87.sh [--runs N] [LOG] [X87_CLI] [SOFT_CLI]
#     LOG       default /tmp/korvale-real/real-1GB.hml
#     X87_CLI   default build/bench/cli/korvale-cli
#     SOFT_CLI  default build/soft/cli/korvale-cli
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
if [[ "${1:-}" == --runs ]]; then
  runs=$2
  shift 2
fi
log=${1:-/tmp/korvale-real/real-1GB.hml}
x87=${2:-$root/build/bench/cli/korvale-cli}
soft=${3:-$root/build/soft/cli/korvale-cli}
[[ -f "$log" ]] || { echo "no log at $log: run bench/real_shape.sh first" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat "$log" >/dev/null  # warm the cache

# Median wall seconds and the largest peak RSS (KB) over the runs.
measure() {
  local name=$1 cli=$2
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$scratch/$name.time.$i" "$cli" "$log" >"$scratch/$name.out"
  done
  cat "$scratch/$name".time.* | sort -n | awk -v n="$runs" '
    { wall[NR] = $1; if ($2 > rss) rss = $2 }
    END { printf "%s %d\n", wall[int((n + 1) / 2)], rss }'
}

read -r x87_wall x87_rss < <(measure x87 "$x87")
read -r soft_wall soft_rss < <(measure soft "$soft")
printf '%-10s %10s %14s\n' type "wall (s)" "peak RSS (MB)"
printf '%-10s %10s %14.1f\n' x87 "$x87_wall" "$(echo "$x87_rss / 1024" | bc -l)"
printf '%-10s %10s %14.1f\n' software "$soft_wall" "$(echo "$soft_rss / 1024" | bc -l)"
printf 'software / x87: %.2f (median of %d runs, load %s)\n' "$(echo "$soft_wall / $x87_wall" | bc -l)" "$runs" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
if cmp -s "$scratch/x87.out" "$scratch/soft.out"; then echo "outputs: the same bytes"; else echo "outputs: DIFFER"; fi
