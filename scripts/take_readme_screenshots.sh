#!/usr/bin/env bash
# Takes the README's screenshots (docs/images) as the program shows them at its
# own size, 1280x720: builds the whole-program drivers in the optimised tree
# (default build-release, or the folder given), walks the wizard's road with
# the simulated receiver and copies its configuration, fifth position and
# review pictures. Run it after changing those views and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
cmake --build "$build" --target zov_app_driver_tests
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
shots="$build/screenshots/driver/wizard"
rm -rf "$shots"
"$build/app/zov_app_driver_tests" --gtest_filter='wizard_driver.*'
take() { cp "$(ls "$shots"/[0-9]*_"$1".png | head -n 1)" "docs/images/$2.png"; }
take configuration configuration
take measured_position_5 measurement
take review review
file docs/images/*.png
