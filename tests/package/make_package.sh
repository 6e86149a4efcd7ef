#!/usr/bin/env bash
# Makes the Debian package from a build tree that is already built (no further build) into OUT,
# and unpacks it into OUT/root, for the package tests:  make_package.sh BUILD OUT
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  echo "cpack failed:"; cat "$out/cpack.log"; exit 1
fi
debs=("$out"/torva_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no torva_*.deb in $out"; cat "$out/cpack.log"; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
echo "made ${debs[0]}"
