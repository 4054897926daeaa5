#!/usr/bin/env python3
"""Batches each target's sources for a unity build so that no batch holds two
sources that define the same name at file level (a file-local logger, helper,
constant, type or macro): merged into one source they would clash, or, worse,
one would quietly overload the other.

Reads lines "<target>\t<source>" (in build order) from argv[1] and writes a CMake
file (argv[2]) that sets each source's UNITY_GROUP; argv[3] is the batch size.
The names are read from the lines that start at column 0 (the project's format
indents nothing inside a namespace), a superset of the file-local ones."""

import re
import sys

SKIP = re.compile(r"^(?:\}|//|/\*|\*|namespace\b|TEST|TYPED_TEST|INSTANTIATE_|REGISTER_|"
                  r"extern \"C\"|public:|private:|protected:|return\b|template\s*<[^>]*>\s*$)")
DEFINE = re.compile(r"^#\s*define\s+(\w+)")
LOGGER = re.compile(r"^ZOV_DEFINE_LOGGER\((\w+)")
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[\w+\]\]\s+)?(\w+)\s*(?!;)")
USING = re.compile(r"^using namespace\s+([\w:]+)\s*;")
USING_NAME = re.compile(r"^using\s+([\w:]+)::(\w+)\s*;")
# Namespaces every source is in anyway, or that hold no names of the project.
COMMON = {"zov", "zov3_qml_cpp", "zov3_app", "std", "testing", "::testing", "nlohmann"}
ALIAS = re.compile(r"^using\s+(\w+)\s*=")
# The name before the first "(", "=", "{", "[" or ";" of a declaration, unless qualified.
DECL = re.compile(r"^[^(=;{\[]*?(?<![:\w~])(\w+)\s*(?:\(|=|\{|\[|;)")
KEYWORDS = {"operator", "return", "if", "for", "while", "switch", "sizeof", "decltype", "alignas", "static_assert",
            "Q_DECLARE_METATYPE", "Q_DECLARE_FLAGS", "Q_DECLARE_OPERATORS_FOR_FLAGS", "Q_IMPORT_PLUGIN"}


def names_of(path):
    """The names a source defines, and those (macros, aliases, the namespace it
    uses) it may share with another source only where both define them alike."""
    names = set()
    alike = {}
    used = set()
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return names, alike
    for line in text.splitlines():
        if not line or line[0].isspace():
            continue
        m = DEFINE.match(line)
        if m:
            alike["#define " + m.group(1)] = " ".join(line.split())
            continue
        m = LOGGER.match(line)
        if m:
            names.add(m.group(1))
        else:
            if line.startswith("#") or SKIP.match(line):
                continue
            m = TYPE.match(line)
            if m and not line.rstrip().endswith(";"):
                names.add(m.group(1))
                continue
            if m:
                continue  # a declaration of a type defined elsewhere
            m = ALIAS.match(line)
            if m:
                alike["using " + m.group(1)] = " ".join(line.split())
                continue
            m = USING.match(line) or USING_NAME.match(line)
            if m:
                # What a source takes from a namespace reaches the sources after it.
                space = m.group(1)
                if m.re is USING_NAME:
                    alike["using " + m.group(2)] = space
                if space not in COMMON and not space.startswith("std::"):
                    used.add(space)
                continue
            m = DECL.match(line)
            if m and m.group(1) not in KEYWORDS:
                names.add(m.group(1))
    if used:
        alike["using namespace"] = " ".join(sorted(used))
    return names, alike


def main():
    listing, output, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    targets = {}
    for row in open(listing, encoding="utf-8"):
        row = row.rstrip("\n")
        if row:
            target, source = row.split("\t", 1)
            targets.setdefault(target, []).append(source)
    out = []
    for target, sources in targets.items():
        groups = []  # [names, alike, count]
        for source in sources:
            names, alike = names_of(source)
            for index, (taken, taken_alike, count) in enumerate(groups):
                if (count < size and not (taken & names) and
                        all(taken_alike.get(key, value) == value for key, value in alike.items())):
                    break
            else:
                index = len(groups)
                groups.append([set(), {}, 0])
            groups[index][0] |= names
            groups[index][1].update(alike)
            groups[index][2] += 1
            out.append(f'set_source_files_properties("{source}" TARGET_DIRECTORY {target} '
                       f'PROPERTIES UNITY_GROUP {target}_{index})\n')
    with open(output, "w", encoding="utf-8") as f:
        f.writelines(out)


if __name__ == "__main__":
    main()
