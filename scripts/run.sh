#!/usr/bin/env bash
# Installs what is missing, builds, and starts Forgebay from the folder you run this in, as a start
# from the desktop's menu or a shell would:
#   bash scripts/run.sh            the TORVA.MEC of this folder if it has one; otherwise the user's
#                                  designs in $XDG_DATA_HOME/torva (default ~/.local/share/torva),
#                                  seeded from samples/TORVA.MEC on the first start and kept from
#                                  then on, with the settings in $XDG_CONFIG_HOME/torva
#   bash scripts/run.sh FILE.MEC   that mech file, taken relative to the folder you run this from
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  bash scripts/install-deps.sh
  bash scripts/build.sh build -DTORVA_BUILD_TESTS=OFF -DTORVA_BUILD_BENCH=OFF
)

# Forgebay itself decides where it runs and keeps its files (see README, "Using Forgebay").
if [ -x "$root/build/apps/forgebay/forgebay" ]; then
  exec "$root/build/apps/forgebay/forgebay" "$@"
fi
echo "The desktop program is not built yet; here is the command-line tool:"
exec "$root/build/apps/torva/torva" --help
