#!/usr/bin/env bash
# Builds korvale-cli.exe with the windows preset and packs it with README.md
# and LICENSE into build/windows/korvale-cli-<version>-windows-x86_64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows -j 2 --target korvale-cli

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
name="korvale-cli-$version-windows-x86_64"
zip_file="$PWD/build/windows/$name.zip"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
x86_64-w64-mingw32-strip -o "$stage/$name/korvale-cli.exe" build/windows/cli/korvale-cli.exe
cp README.md LICENSE "$stage/$name/"

rm -f "$zip_file"
(cd "$stage" && zip -q -X -r "$zip_file" "$name")
echo "$zip_file"
