#!/usr/bin/env bash
# Builds Korvale and runs every test: the C++ format and the include structure
# (no circle, no arrow up), the suites in a release build, the Debian package
# (tools/check-package.sh), the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, the software extended type's build against the
# x87's (tools/compare-cli-builds.sh), the Windows build's tests under Wine, the
# analysis tests under valgrind memcheck, and each fuzzer for a bounded time.
#
#   tools/test.sh --quick   for everyday work: the checks, the release build
#                           and its tests, nothing else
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

tools/install-deps.sh
jobs=2
fuzz_seconds="${KORVALE_FUZZ_SECONDS:-60}"

echo "== include structure: no circle, and docs/structure.md up to date"
tools/include_graph.py --check
tools/include_graph.py --drawing | diff -u docs/structure.md - || {
  echo "docs/structure.md is out of date: run tools/include_graph.py --drawing > docs/structure.md" >&2
  exit 1
}

echo "== C++ format (.clang-format)"
if command -v clang-format >/dev/null; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
else
  echo "clang-format is not installed: format not checked"
fi

echo "== release build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
if $quick; then
  exit 0
fi

echo "== Debian package: lintian, install, the installed korvale-cli"
tools/check-package.sh build/default

echo "== the software extended type: its tests, and korvale-cli byte for byte against the x87's"
soft_start=$SECONDS
cmake --preset soft >/dev/null
cmake --build --preset soft -j "$jobs" --target korvale-cli korvale_analysis_tests
build/soft/tests/analysis/korvale_analysis_tests --gtest_brief=1
tools/compare-cli-builds.sh build/default/cli/korvale-cli build/soft/cli/korvale-cli
echo "software type stage: $((SECONDS - soft_start)) s"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== Windows build, its tests under Wine in a fresh prefix"
windows_start=$SECONDS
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
echo "Windows stage: $((SECONDS - windows_start)) s"

echo "== valgrind memcheck on the analysis tests"
valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect --quiet \
  build/default/tests/analysis/korvale_analysis_tests --gtest_brief=1

echo "== fuzzers, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
# run_all.sh builds the fuzzers themselves.
fuzz/run_all.sh build/fuzz "$fuzz_seconds"
