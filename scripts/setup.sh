#!/usr/bin/env bash
# Installs every Debian package the project needs, only when something is missing. With
# --windows also what the Windows build, its packages and its tests under Wine need.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config git ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libgl-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libboost-dev libqrencode-dev
  libxlsxwriter-dev python3-openpyxl
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy tzdata
  fonts-dejavu-core fonts-material-design-icons-iconfont
  xvfb xauth xdotool x11-utils imagemagick poppler-utils zbar-tools trayer sqlite3
  dbus dbus-x11 at-spi2-core python3-pyatspi
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  dpkg-dev lintian desktop-file-utils appstream strace
)
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  dpkg-dev make perl tcl zip wixl msitools wine wine64 xvfb xdotool
)
if [ "${1:-}" = --windows ]; then
  PACKAGES+=("${WINDOWS_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages are present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  SUDO=(sudo)
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: installing them needs root; run this script as root or with sudo rights." >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
