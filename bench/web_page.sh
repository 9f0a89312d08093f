#!/usr/bin/env bash
# The browser page against native korvale-cli on logs shaped like real ones
# (a 1 GB log and a 1 MB one, made once by gen_sample_log.py --real-shape into
# their own folder): korvale-cli's wall time and peak RSS, and in headless
# chromium the time from setting the log on the page to its Overview and the
# renderer processes' peak RSS (bench/web_page.mjs). Both with the page's
# default drops of 10 s.
#
#   bench/web_page.sh [--dir DIR] [PAGE] [KORVALE_CLI]
#     PAGE         default build/web/korvale.html
#     KORVALE_CLI  default build/bench/cli/korvale-cli
#     --dir DIR    where the logs are made once and reused (default /tmp/korvale-web-bench)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
dir=/tmp/korvale-web-bench
page=$root/build/web/korvale.html
cli=$root/build/bench/cli/korvale-cli
positional=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --dir) dir=$2; shift 2 ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
[[ ${#positional[@]} -ge 1 ]] && page=${positional[0]}
[[ ${#positional[@]} -ge 2 ]] && cli=${positional[1]}
[[ -f $page ]] || { echo "no page at $page (cmake --build --preset wasm --target web)" >&2; exit 1; }
[[ -x $cli ]] || { echo "korvale-cli not found at $cli (build it or pass its path)" >&2; exit 1; }

# A folder of its own: a log that another benchmark rewrites while the page
# reads it would be refused, as the browser refuses a file changed under it.
mkdir -p "$dir"
source "$here/real_shape_logs.sh"
large=$(make_log real-1GB.hml --target-bytes 1000000000)
small=$(make_log real-1MB.hml --target-bytes 1000000)

cat "$large" >/dev/null
for log in "$large" "$small"; do
    /usr/bin/time -f "$(basename "$log"): korvale-cli %e s, peak RSS %M KiB" \
        "$cli" --drop-first 10s --drop-last 10s "$log" >/dev/null
done
node "$here/web_page.mjs" "$page" "$small" "$large"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
