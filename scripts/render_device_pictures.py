#!/usr/bin/env python3
"""Renders the device line drawings (imgs/devices/src/*.svg) to PNGs with
rsvg-convert and writes imgs/images.qrc: the brand logos, the drawings, and
for every model of the product-page data file, and every registered model the
supported-devices window leaves out, an alias "imgs/devices/device_<model>.png"
of its class drawing. Run it after changing a drawing, the data file or the
registered models, and commit what it writes."""

import json
import re
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
IMGS = ROOT / "imgs"
CLASSES = {"receivers": "receiver", "processors": "processor", "amplifiers": "amplifier",
           "subwoofers": "subwoofer", "speakers": "speaker"}
# Registered models without a row in the product pages (the window does not list
# them), with their class; the device lists, the tools and the report show them.
UNLISTED = {"DV SUB10S": "subwoofers"}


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
    classes = {row["model"]: row["path"].split("/")[2] for row in pages}
    classes.update({model: kind for model, kind in UNLISTED.items() if model not in classes})
    for model in sorted(classes):
        lines.append(f'        <file alias="imgs/devices/{picture_name(model)}">devices/{CLASSES[classes[model]]}.png</file>')
    lines += ['    </qresource>', '</RCC>', '']
    (IMGS / "images.qrc").write_text("\n".join(lines))


if __name__ == "__main__":
    main()
