#!/usr/bin/env bash
# Builds the Debian package of a build folder, has lintian check it, installs
# it (dpkg -i when run as root; otherwise, or given --extract, unpacked with
# dpkg-deb -x into a scratch folder) and runs the installed korvale-cli on the
# sample log.
#   tools/check-package.sh [BUILD_DIR] [--extract]    (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/default}"
mode=install
if [ "${2:-}" = --extract ] || [ "$(id -u)" -ne 0 ]; then mode=extract; fi

cmake --build "$build" -j 2 --target package
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
package="$build/korvale_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "no package at $package" >&2; exit 1; }

echo "-- lintian"
lintian --fail-on error,warning "$package"

echo "-- contents"
contents="$(dpkg-deb -c "$package")"
for path in ./usr/bin/korvale ./usr/bin/korvale-cli ./usr/share/applications/korvale.desktop \
            ./usr/share/mime/packages/korvale.xml ./usr/share/man/man1/korvale.1.gz \
            ./usr/share/man/man1/korvale-cli.1.gz ./usr/share/doc/korvale/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "the package lacks $path" >&2; exit 1; }
done
dpkg-deb -f "$package" Depends | grep -q 'libqt6widgets6' ||
  { echo "the package's dependencies do not name Qt: $(dpkg-deb -f "$package" Depends)" >&2; exit 1; }

scratch="$(mktemp -d)"
was_installed=no
dpkg-query -W -f='${Status}' korvale 2>/dev/null | grep -q "install ok installed" && was_installed=yes
cleanup() {
  rm -rf "$scratch"
  if [ "$mode" = install ] && [ "$was_installed" = no ]; then dpkg -r korvale >/dev/null; fi
}
trap cleanup EXIT

if [ "$mode" = install ]; then
  echo "-- dpkg -i"
  dpkg -i "$package"
  root=""
else
  echo "-- dpkg-deb -x (not root, or asked to leave the system's packages alone)"
  dpkg-deb -x "$package" "$scratch/root"
  root="$scratch/root"
fi

echo "-- installed korvale-cli on samples/example.hml"
LC_ALL=C "$root/usr/bin/korvale-cli" samples/example.hml | tee "$scratch/answer"
grep -q '^Average: ' "$scratch/answer" || { echo "no average from the installed korvale-cli" >&2; exit 1; }

if [ "$mode" = install ] && command -v xdg-mime >/dev/null && command -v mimetype >/dev/null; then
  echo "-- xdg-mime on the installed file type"
  found="$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION xdg-mime query filetype samples/example.hml)"
  [ "$found" = text/x-hardware-monitoring-log ] || { echo "xdg-mime says $found" >&2; exit 1; }
  echo "$found"
fi
echo "package $package: passed"
