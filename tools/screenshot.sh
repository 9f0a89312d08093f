#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window with samples/example.hml opened
# and analysed, under a virtual X server of exactly the window's size, so the
# centred window fills the picture. Uses the screenshot mode of the window test
# binary, so the program itself carries no test hooks. Given "options" or
# "about", takes docs/screenshot-options.png or docs/screenshot-about.png
# instead, with that page in front; given "sessions" or "graph",
# docs/screenshot-sessions.png or docs/screenshot-graph.png with that page in
# front and samples/sessions.hml (three sessions) opened and analysed; given
# "sensors", docs/screenshot-sensors.png with samples/sensors.hml (limit
# flags) analysed; given "graph-sensor", docs/screenshot-graph-sensor.png with
# the same log and its GPU usage in the lane under the frame rate. The fonts
# are DejaVu alone (tests/fonts.conf), as on a stock machine. Given
# "progress", docs/screenshot-progress.png: the bar and Cancel button of a
# work under way (not kept in the repo).
#   tools/screenshot.sh [BUILD_DIR] [sessions|graph|graph-sensor|sensors|compare|options|about|progress]    (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/default}"
log=samples/example.hml
sensor=""
case "${2:-}" in
  "") page=0 picture=docs/screenshot.png ;;
  sessions) page=1 log=samples/sessions.hml picture=docs/screenshot-sessions.png ;;
  graph) page=2 log=samples/sessions.hml picture=docs/screenshot-graph.png ;;
  graph-sensor) page=2 log=samples/sensors.hml sensor="GPU usage" picture=docs/screenshot-graph-sensor.png ;;
  sensors) page=3 log=samples/sensors.hml picture=docs/screenshot-sensors.png ;;
  compare) page=4 log=samples/sessions.hml picture=docs/screenshot-compare.png ;;
  options) page=5 picture=docs/screenshot-options.png ;;
  about) page=6 picture=docs/screenshot-about.png ;;
  progress) page=-1 picture=docs/screenshot-progress.png ;;
  *) echo "usage: tools/screenshot.sh [BUILD_DIR] [sessions|graph|graph-sensor|sensors|compare|options|about|progress]" >&2; exit 2 ;;
esac
export FONTCONFIG_FILE="$PWD/tests/fonts.conf"
tests="$build/tests/app/korvale_window_tests"
if [ ! -x "$tests" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j 2 --target korvale_window_tests
  tests="build/default/tests/app/korvale_window_tests"
fi
mkdir -p docs

xvfb-run --auto-servernum --server-args="-screen 0 993x622x24" bash -s "$tests" "$page" "$picture" "$log" "$sensor" <<'INNER'
set -euo pipefail
tests="$1"
page="$2"
picture="$3"
log="$4"
sensor="$5"
ready="$(mktemp)"
trap 'rm -f "$ready"' EXIT
# LC_ALL=C: the results are written with "." whatever this machine's locale.
LC_ALL=C QT_QPA_PLATFORM=xcb "$tests" --screenshot "$log" "$page" ${sensor:+"$sensor"} >"$ready" &
pid=$!
for _ in $(seq 100); do
  grep -q ready "$ready" && break
  kill -0 "$pid" 2>/dev/null || { echo "the window did not come up" >&2; exit 1; }
  sleep 0.1
done
grep -q ready "$ready" || { echo "the window did not get ready in time" >&2; kill "$pid"; exit 1; }
import -window root "$picture"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
echo "wrote $picture"
