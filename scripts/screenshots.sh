#!/usr/bin/env bash
# Pictures of Forgebay's windows for review: builds the program and writes PNGs of the main window,
# an edit window at every size 5 to 16 (both colour schemes), the equipment dialog at sizes 8 and
# 12, the placement, criteria and heat-sink boxes, the print preview (zoom 1.4, then 2.5 scrolled
# and at the ends of its bars), the zoom box, the multi-print dialog, the mech chooser, the
# settings dialog, the communication window, and every other template of the registry bare, into
# screenshots/; and all of them once more on a screen of device pixel ratio 2 into screenshots/2x/.
# Needs no display: the offscreen platform, with a 1920 x 1080 screen (the preview sizes its sheet
# from the screen; the platform's own 800 x 600 would make its type tiny).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target forgebay_screenshots
QT_QPA_PLATFORM="offscreen:configfile=$root/apps/screenshots/screen-1920x1080.json" \
  build/apps/screenshots/forgebay_screenshots "$root/screenshots"
QT_QPA_PLATFORM="offscreen:configfile=$root/apps/screenshots/screen-1920x1080-2x.json" \
  build/apps/screenshots/forgebay_screenshots "$root/screenshots/2x"
