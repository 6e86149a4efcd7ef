#!/usr/bin/env bash
# Installs what is missing, builds, and starts Forgebay (arguments are passed on: a mech file name).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build -DTORVA_BUILD_TESTS=OFF -DTORVA_BUILD_BENCH=OFF
if [ -x build/apps/forgebay/forgebay ]; then
  exec build/apps/forgebay/forgebay "$@"
fi
echo "The desktop program is not built yet; here is the command-line tool:"
exec build/apps/torva/torva --help
