#!/usr/bin/env bash
# korvale-cli built for WebAssembly, run under node, against the native
# korvale-cli of the same commit: the default analysis of the real-shaped
# 1 GB log (made as real_shape.sh makes it, and reused), warm cache. Reports
# the median wall time and peak RSS of each, and whether the two print the
# same. Target: WebAssembly at most 3 times the native time.
#
#   bench/wasm_vs_native.sh [--runs N] [--dir DIR] [NATIVE_CLI [WASM_CLI_JS]]
#     NATIVE_CLI   default build/bench/cli/korvale-cli
#     WASM_CLI_JS  default build/wasm/cli/korvale-cli.js
#     --runs N     timed runs per command (default 5)
#     --dir DIR    where the log is made once and reused (default /tmp/korvale-real)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=5
dir=/tmp/korvale-real
native=$root/build/bench/cli/korvale-cli
wasm=$root/build/wasm/cli/korvale-cli.js

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
programs=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --dir) dir=$2; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) programs+=("$1"); shift ;;
    esac
done
[[ ${#programs[@]} -ge 1 ]] && native=${programs[0]}
[[ ${#programs[@]} -ge 2 ]] && wasm=${programs[1]}
for tool in node python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done
[[ -x $native ]] || { echo "native korvale-cli not found at $native (build it or pass its path)" >&2; exit 1; }
[[ -f $wasm ]] || { echo "korvale-cli.js not found at $wasm (build the wasm preset or pass its path)" >&2; exit 1; }

mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

source "$here/real_shape_logs.sh"

log=$(make_log real-1GB.hml --target-bytes 1000000000)
cat "$log" >/dev/null
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
measure native "$native" "$log"
measure wasm node "$wasm" "$log"
ratio=$(awk -v a="$wasm_time" -v b="$native_time" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 3 ? "ok" : "MISSED") }')

echo "korvale-cli FILE (default analysis) on $(basename "$log") ($(stat -c %s "$log") bytes), warm cache"
echo "median of $runs runs; $(nproc) cores; node $(node --version)"
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %9s %10s\n' build seconds "peak MiB"
printf '%-12s %9s %10.1f\n' native "$native_time" "$(awk -v k="$native_rss" 'BEGIN { print k / 1024 }')"
printf '%-12s %9s %10.1f\n' WebAssembly "$wasm_time" "$(awk -v k="$wasm_rss" 'BEGIN { print k / 1024 }')"
echo "WebAssembly / native: $ratio (target at most 3: $verdict)"
if cmp -s "$work/native.out" "$work/wasm.out"; then
    echo "both print the same"
else
    echo "the two print DIFFERENT output:"
    diff "$work/native.out" "$work/wasm.out" | head -10
fi
