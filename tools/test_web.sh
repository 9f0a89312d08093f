#!/usr/bin/env bash
# The browser page's tests: builds the page (the wasm preset) and the native
# korvale-cli, then drives the page in Debian's chromium with playwright-core
# (web/tests/page_test.mjs): the figures against korvale-cli --json, bad
# files, Cancel, the keyboard, and no request at all.
#
#   tools/test_web.sh             build and test
#   tools/test_web.sh --pictures  also take a picture of each tab into docs/
set -euo pipefail
cd "$(dirname "$0")/.."

pictures=""
case "${1:-}" in
  --pictures) pictures=docs ;;
  "") ;;
  *)
    echo "usage: tools/test_web.sh [--pictures]" >&2
    exit 2
    ;;
esac

if cmake --list-presets 2>/dev/null | grep -q '"wasm"'; then
  # Debian's emcc loads its JavaScript optimizer's modules from there.
  export NODE_PATH=/usr/share/nodejs
  cmake --preset wasm >/dev/null
  cmake --build --preset wasm -j 2 --target web
elif [ ! -f build/web/korvale.html ]; then
  echo "No wasm preset and no page in build/web: the page's tests are skipped"
  exit 0
fi
cmake --preset default >/dev/null
cmake --build --preset default -j 2 --target korvale-cli
(cd web && npx tsc --noEmit -p .)
KORVALE_WEB_PICTURES="${pictures:+$PWD/$pictures}" node --test web/tests/page_test.mjs
