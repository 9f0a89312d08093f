#!/usr/bin/env bash
# Builds Korvale and starts it. Without a display it says so and shows what the
# program computes, by running korvale-cli on the bundled sample log.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j 2 --target korvale korvale-cli

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/default/app/korvale
fi
echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open."
echo "Instead: korvale-cli on the bundled sample log samples/example.hml"
exec build/default/cli/korvale-cli samples/example.hml
