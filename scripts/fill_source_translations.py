#!/usr/bin/env python3
"""Gives every message of a Qt .ts file its source text as its translation.

The English translation is the source language itself: this makes the
English .qm carry every text, finished. Usage: fill_source_translations.py <file.ts>
"""

import sys
import xml.etree.ElementTree as ET


def main(path):
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        source = message.findtext("source", default="")
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        forms = translation.findall("numerusform")
        if forms:
            for form in forms:
                form.text = source
        else:
            translation.text = source
    tree.write(path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1])
