#!/usr/bin/env bash
# A log of ten million short lines through korvale-cli and through the window
# (the disabled window test BadInputTest.DISABLED_TenMillionLines), each
# checked for its result and timed. Kept out of the test suites since loading
# such a log takes seconds, and far longer under the sanitizers.
#
#   bench/ten_million_lines.sh [BUILD_DIR]     # default: build/default
set -euo pipefail

build=${1:-build/default}
cli=$build/cli/korvale-cli
window_tests=$build/tests/app/korvale_window_tests
work=$(mktemp -d /tmp/korvale-ten-million.XXXXXX)
trap 'rm -rf "$work"' EXIT
log=$work/ten-million.hml

# Two header lines, then samples 1 to 100 over and over, LF breaks only.
awk 'BEGIN {
    printf "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6\r\n"
    printf "02, 01-01-2024 10:00:00, Framerate, CPU temperature\r\n"
    for (i = 0; i < 10000000; i++) printf "80, t, %d, b\n", i % 100 + 1
}' >"$log"
echo "log: $(stat -c %s "$log") bytes, $(wc -l <"$log") lines"

# Seconds since `start`, from bash's microsecond clock.
seconds_since() {
    local now=${EPOCHREALTIME/./}
    local elapsed=$((now - ${1/./}))
    printf '%d.%02d' $((elapsed / 1000000)) $((elapsed % 1000000 / 10000))
}

status=0
if [[ -x $cli ]]; then
    expected=$'Minimum: 1\nAverage: 50.5\nMaximum: 100\nSamples: 10000000'
    start=$EPOCHREALTIME
    got=$(LC_ALL=C "$cli" --drop-first 0 --drop-last 0 "$log")
    echo "korvale-cli: $(seconds_since "$start") s"
    if [[ $got == "$expected" ]]; then echo "korvale-cli: result as expected"; else
        echo "korvale-cli: unexpected result:"; echo "$got"; status=1; fi
else
    echo "no $cli; skipped"
fi

if [[ -x $window_tests ]]; then
    start=$EPOCHREALTIME
    if KORVALE_TEN_MILLION_LINES=$log QT_QPA_PLATFORM=offscreen "$window_tests" \
        --gtest_also_run_disabled_tests --gtest_filter=BadInputTest.DISABLED_TenMillionLines --gtest_brief=1; then
        echo "window: result as expected"
    else
        status=1
    fi
    echo "window (test start-up included): $(seconds_since "$start") s"
else
    echo "no $window_tests; skipped"
fi
exit $status
