#!/usr/bin/env python3
"""Writes a pseudo-language .ts file in which every message reads as its
source text between the marks "⟦" and "⟧".

The tests run the program in this language: a visible text without the
marks never passed through a translator. Placeholders, line breaks and
spaces stay where the source has them.
Usage: make_pseudo_translation.py <source.ts> <pseudo.ts>
"""

import sys
import xml.etree.ElementTree as ET

import ts_text

OPEN, CLOSE = "\u27e6", "\u27e7"


def main(source_path, pseudo_path):
    tree = ET.parse(source_path)
    root = tree.getroot()
    root.set("language", "en")
    root.attrib.pop("sourcelanguage", None)
    for message in root.iter("message"):
        source = ts_text.read(message.find("source"))
        marked = OPEN + source + CLOSE
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        forms = translation.findall("numerusform")
        if message.get("numerus") == "yes":
            for form in forms:
                translation.remove(form)
            translation.text = None
            for _ in range(2):  # English has two plural forms
                ts_text.write(ET.SubElement(translation, "numerusform"), marked)
        else:
            ts_text.write(translation, marked)
    tree.write(pseudo_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
