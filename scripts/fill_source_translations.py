#!/usr/bin/env python3
"""Gives every untranslated message of a Qt .ts file its source text.

English is the source language: the build runs this on its copy of the English
.ts file before lrelease, so the English .qm carries every text. Translated
messages stay.
Usage: fill_source_translations.py <file.ts>
"""

import sys
import xml.etree.ElementTree as ET

import ts_text


def main(path):
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        elif translation.get("type") != "unfinished":
            continue
        source = ts_text.read(message.find("source"))
        translation.attrib.pop("type", None)
        forms = translation.findall("numerusform")
        if forms:
            for form in forms:
                ts_text.write(form, source)
        else:
            ts_text.write(translation, source)
    tree.write(path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1])
