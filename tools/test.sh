#!/usr/bin/env bash
# Builds Korvale and runs every test: the C++ format and the include structure
# (no circle, no arrow up), the suites in a release build, the Debian package
# (tools/check-package.sh), the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build's tests under Wine, the
# threading tests under ThreadSanitizer, the ARM64 build's tests under
# qemu-user and the WebAssembly build's under node (each with its korvale-cli
# held byte for byte against the x86-64 one), the browser page in chromium,
# the analysis tests under valgrind memcheck, and each fuzzer for a bounded
# time (those that read logs also on the software type's build). Each stage
# says how long it took.
#
#   tools/test.sh --quick     for everyday work: the checks, the release build
#                             and its tests, nothing else
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *)
    echo "usage: tools/test.sh [--quick]" >&2
    exit 2
    ;;
esac

stage_name=""
stage_start=$SECONDS
# Ends the stage before, saying its time, and starts the next.
stage() {
  [ -z "$stage_name" ] || echo "-- $stage_name: $((SECONDS - stage_start)) s"
  stage_name="$1"
  stage_start=$SECONDS
  [ -z "$1" ] || echo "== $1"
}
trap 'stage ""' EXIT

stage "install what is missing"
tools/install-deps.sh
jobs=2
# The nine fuzzers' time on the x87 build; the six that read logs run again,
# for half of it, on the software type's.
fuzz_seconds="${KORVALE_FUZZ_SECONDS:-30}"

stage "include structure: no circle, and docs/structure.md up to date"
tools/include_graph.py --check
tools/include_graph.py --drawing | diff -u docs/structure.md - || {
  echo "docs/structure.md is out of date: run tools/include_graph.py --drawing > docs/structure.md" >&2
  exit 1
}

stage "C++ format (.clang-format)"
if command -v clang-format >/dev/null; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
else
  echo "clang-format is not installed: format not checked"
fi

stage "release build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
if $quick; then
  exit 0
fi

stage "Debian package: lintian, install, the installed korvale-cli"
tools/check-package.sh build/default

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

stage "Windows build, its tests under Wine in a fresh prefix"
# The tests' prefix and the comparison's, one for each locale.
for prefix in "$PWD"/build/windows/wineprefix*; do
  [ -d "$prefix" ] || continue
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.lock" "$prefix.retries"
done
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"
# The runs that Wine itself failed, and that tools/wine-run.sh ran again.
cat build/windows/wineprefix*.retries 2>/dev/null || true

stage "ThreadSanitizer on the threading tests"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# The builds whose extended type is the software one. Each runs the portable
# tests only (the rest depend on the x86-64 build's own processor), and its
# korvale-cli against the release build's.
stage "ARM64 build, its tests under qemu-user"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
ctest --preset arm64 -j "$jobs"

stage "WebAssembly build, its tests under node"
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs"
ctest --preset wasm -j "$jobs"

stage "browser page: its figures against korvale-cli's, in Debian's chromium"
tools/test_web.sh

stage "valgrind memcheck on the analysis tests"
valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect --quiet \
  build/default/tests/analysis/korvale_analysis_tests --gtest_brief=1

stage "fuzzers, ${fuzz_seconds} s each, and those that read logs on the software type"
cmake --preset fuzz >/dev/null
# run_all.sh builds the fuzzers themselves.
fuzz/run_all.sh build/fuzz "$fuzz_seconds"
# The number fuzzers hold the software type against the x87's on every
# input; the others run once more on a build where every figure is the
# software type's, as on ARM64 and in WebAssembly.
cmake --preset fuzz-soft >/dev/null
fuzz/run_all.sh build/fuzz-soft "$((fuzz_seconds / 2))" log_text drop_count analyze sessions csv_capture capframex
