#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds the optimised tree in build/ and packs
# it with CPack into build/torva_<version>_<arch>.deb (dependencies found by dpkg-shlibdeps).
# Install it with:  sudo apt install ./build/torva_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build
(cd build && cpack -G DEB)
