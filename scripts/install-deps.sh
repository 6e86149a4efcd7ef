#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Torva needs to build, test and run, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-serialport-dev libgl-dev libpng-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-noto-mono fontconfig
  poppler-utils librsvg2-bin
  acl
  python3 python3-jsonschema
  locales
  ccache
  xvfb openbox xdotool x11-utils
  cups cups-client printer-driver-cups-pdf ghostscript
  dpkg-dev lintian desktop-file-utils appstream man-db groff-base bsdextrautils
  weston qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
