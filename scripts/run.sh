#!/usr/bin/env bash
# Installs what is missing, builds, and starts Forgebay.
#   bash scripts/run.sh            the sample designs: a copy of samples/TORVA.MEC in the user's
#                                  data folder, made on the first start and kept from then on
#   bash scripts/run.sh FILE.MEC   that mech file, taken relative to the folder you run this from
# Forgebay runs in the data folder ($XDG_DATA_HOME/torva, default ~/.local/share/torva), so its
# settings file TORVA.CFG and the designs saved there persist between runs and nothing is written
# into the repository.
set -euo pipefail
caller=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  bash scripts/install-deps.sh
  bash scripts/build.sh build -DTORVA_BUILD_TESTS=OFF -DTORVA_BUILD_BENCH=OFF
)

data=${XDG_DATA_HOME:-$HOME/.local/share}/torva
mkdir -p "$data"
# Never overwrite: the copy holds the user's own designs once they save.
if [ ! -e "$data/TORVA.MEC" ]; then
  cp -n "$root/samples/TORVA.MEC" "$data/TORVA.MEC"
fi

if [ $# -gt 0 ]; then
  file=$1
  shift
  case $file in
    /*) ;;
    *) file=$caller/$file ;;
  esac
  set -- "$file" "$@"
fi

cd "$data"
if [ -x "$root/build/apps/forgebay/forgebay" ]; then
  exec "$root/build/apps/forgebay/forgebay" "$@"
fi
echo "The desktop program is not built yet; here is the command-line tool:"
exec "$root/build/apps/torva/torva" --help
