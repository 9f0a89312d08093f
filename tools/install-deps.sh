#!/usr/bin/env bash
# Installs what building, running and testing Korvale need on Debian or Ubuntu,
# skipping the packages that are already there. The window is laid out to fit
# the DejaVu fonts, the ones every Debian desktop has; the window tests and
# pictures use them alone (tests/fonts.conf).
set -euo pipefail

packages=(
  cmake ninja-build g++ python3 pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libboost-math-dev nlohmann-json3-dev
  clang clang-format libclang-rt-14-dev valgrind
  xvfb xauth imagemagick x11-utils
  fonts-dejavu-core
  locales desktop-file-utils appstream llvm mawk time
  dpkg-dev lintian shared-mime-info xdg-utils libfile-mimeinfo-perl
  g++-mingw-w64-x86-64-posix wine wine64 zip
  g++-aarch64-linux-gnu qemu-user emscripten nodejs chromium
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_if_needed apt-get update -qq
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is "," for the tests of the separator.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  sudo_if_needed sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | sudo_if_needed tee -a /etc/locale.gen >/dev/null
  sudo_if_needed locale-gen >/dev/null
fi

# The browser page's build and test tools (esbuild, TypeScript,
# playwright-core), as web/package-lock.json pins them; playwright-core drives
# Debian's chromium and downloads no browser.
# npm comes with some builds of nodejs, and is Debian's package of its own.
command -v npm >/dev/null || sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
if ! (cd web && npm ls --silent >/dev/null 2>&1); then
  (cd web && npm ci --no-audit --no-fund)
fi
