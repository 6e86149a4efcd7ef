#!/usr/bin/env bash
# Pictures of Forgebay's windows for review: builds the program and writes PNGs of the main window,
# an edit window at every size 5 to 16 (both colour schemes), the equipment dialog at sizes 8 and
# 12, the placement, criteria and heat-sink boxes, the mech chooser, the settings dialog and the
# communication window into screenshots/.
# Needs no display (the offscreen platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target forgebay_screenshots
QT_QPA_PLATFORM=offscreen build/apps/screenshots/forgebay_screenshots "$root/screenshots"
