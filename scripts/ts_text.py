"""The text of a Qt .ts element, whole.

lupdate writes each character that XML cannot carry (a carriage return, other
control characters) as a <byte value="xd"/> element inside the text, so the
element's own text ends at the first of them.
"""

import xml.etree.ElementTree as ET


def read(element):
    """The element's text with its byte elements read back as characters."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            parts.append(chr(int(value[1:], 16) if value.startswith("x") else int(value)))
        parts.append(child.tail or "")
    return "".join(parts)


def write(element, text):
    """Sets the element's text, writing control characters as lupdate does."""
    for child in list(element):
        if child.tag == "byte":
            element.remove(child)
    element.text = ""
    last = None
    for char in text:
        if ord(char) < 0x20 and char not in "\t\n":
            last = ET.SubElement(element, "byte", value="x%x" % ord(char))
            last.tail = ""
        elif last is None:
            element.text += char
        else:
            last.tail += char
