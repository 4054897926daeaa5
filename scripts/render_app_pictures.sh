#!/usr/bin/env bash
# Renders the launcher icon and the language flags from their drawings; run it
# after changing a drawing and commit the PNGs. The device pictures come from
# render_device_pictures.py, the README's screenshots from
# take_readme_screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/../imgs"
rsvg-convert -w 256 -h 256 -o launcher.png launcher.svg
for svg in flags/src/*.svg; do
  rsvg-convert -w 60 -h 40 -o "flags/$(basename "${svg%.svg}").png" "$svg"
done
rsvg-convert -w 1920 -h 1080 -o backgrounds/welcome.png backgrounds/src/welcome.svg
