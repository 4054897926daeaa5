#!/bin/sh
# Renders the microphone pictures from their SVG sources (librsvg2-bin).
set -e
cd "$(dirname "$0")/../imgs/microphones"
for svg in *.svg; do
    rsvg-convert -w 120 -h 120 "$svg" -o "${svg%.svg}.png"
done
