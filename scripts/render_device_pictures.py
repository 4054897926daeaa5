#!/usr/bin/env python3
"""Renders the device line drawings (imgs/devices/src/*.svg) to PNGs with
rsvg-convert and writes imgs/images.qrc: the brand logos, the drawings, and
for every model of the product-page data file an alias
"imgs/devices/device_<model>.png" of its class drawing. Run it after changing
a drawing or the data file, and commit what it writes."""

import json
import re
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
IMGS = ROOT / "imgs"
CLASSES = {"receivers": "receiver", "processors": "processor", "amplifiers": "amplifier",
           "subwoofers": "subwoofer", "speakers": "speaker"}


def picture_name(model: str) -> str:
    """As the window names it: lower case, blanks as "_", only [a-z0-9_]."""
    return "device_" + re.sub(r"[^a-z0-9_]", "", model.lower().replace(" ", "_")) + ".png"


def main() -> None:
    for svg in sorted((IMGS / "devices" / "src").glob("*.svg")):
        png = IMGS / "devices" / (svg.stem + ".png")
        subprocess.run(["rsvg-convert", "-w", "96", "-h", "96", "-o", str(png), str(svg)], check=True)
    pages = json.loads((ROOT / "qml_cpp" / "data" / "product_pages.json").read_text())["pages"]
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">',
             '    <!-- Written by scripts/render_device_pictures.py; edit the drawings or the product pages. -->',
             '    <qresource prefix="/">']
    for logo in sorted((IMGS / "brands").glob("*.svg")):
        lines.append(f'        <file alias="imgs/brands/{logo.name}">brands/{logo.name}</file>')
    lines.append('        <file alias="imgs/devices/device_default.png">devices/default.png</file>')
    for row in sorted(pages, key=lambda r: r["model"]):
        drawing = CLASSES[row["path"].split("/")[2]]
        lines.append(f'        <file alias="imgs/devices/{picture_name(row["model"])}">devices/{drawing}.png</file>')
    lines += ['    </qresource>', '</RCC>', '']
    (IMGS / "images.qrc").write_text("\n".join(lines))


if __name__ == "__main__":
    main()
