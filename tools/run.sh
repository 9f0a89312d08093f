#!/usr/bin/env bash
# Builds Korvale and starts it. Without a display it says so and shows what the
# program computes, by running korvale-cli on the bundled sample log.
#
#   tools/run.sh --web   builds the browser page and opens it in the default
#                        browser, or prints its path where there is none
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  # Debian's emcc loads its JavaScript optimizer's modules from there.
  export NODE_PATH=/usr/share/nodejs
  cmake --preset wasm >/dev/null
  cmake --build --preset wasm -j 2 --target web
  page="$PWD/build/web/korvale.html"
  if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null; then
    exec xdg-open "$page"
  fi
  echo "No display to open a browser on. The page is $page: open it in any browser."
  exit 0
fi
cmake --preset default >/dev/null
cmake --build --preset default -j 2 --target korvale korvale-cli

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/default/app/korvale
fi
echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open."
echo "Instead: korvale-cli on the bundled sample log samples/example.hml"
exec build/default/cli/korvale-cli samples/example.hml
