#!/usr/bin/env python3
"""Fails when a library the user's program is made of names a test hook.

The hooks (app/test_hooks) are linked into the program only in a build for the tests; the
libraries the program is made of are the same in every build, so a hook's name in one of
them (a symbol or a string: a fault's name, an environment variable the hooks read) would
be in a user's program too. The names are those below and every name the hooks' sources
read from the environment or list as a fault.

A seam switched by an environment variable of the program's own is found by its name too:
every "ZOV_..." name in the libraries' strings must be one README.md tells the user about, so
that no variable the hooks' sources do not name changes what the user's program does unseen.

Usage: check_no_test_hooks.py <source tree> <file listing the libraries, one a line>
"""

import os
import re
import subprocess
import sys

HOOKS = "app/test_hooks"
# The hooks' own names, besides what their sources say they read.
NAMES = [
    "ui_driver",
    "UI driver",
    "test_fault",
    "test_hooks",
    "hold_saves",
    "hold_auto_save",
    "hold_write",
    "limit_reply_waits",
]
ENVIRONMENT = re.compile(r'"(ZOV_[A-Z0-9_]+)"')
# A name of the program's own environment variables, as a string in a library holds it.
OWN_VARIABLE = re.compile(r"(?<![A-Za-z0-9_])ZOV_[A-Z0-9_]+(?![A-Za-z0-9_])")
FAULT = re.compile(r'test_fault\("([a-z0-9_]+)"\)')


def hook_names(root):
    names = set(NAMES)
    folder = os.path.join(root, HOOKS)
    for name in sorted(os.listdir(folder)):
        if name.endswith((".h", ".cpp")):
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                text = source.read()
            names.update(ENVIRONMENT.findall(text))
            names.update(FAULT.findall(text))
    return sorted(names)


def documented_variables(root):
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        return set(OWN_VARIABLE.findall(readme.read()))


def strings_of(path):
    return subprocess.run(["strings", "-a", path], capture_output=True, text=True, errors="replace",
                          check=True).stdout.splitlines()


def named_in(strings, names):
    """The hook names found in the library's strings, each with the first string that holds it."""
    found = {}
    for line in strings:
        for name in names:
            if name not in found and name in line:
                found[name] = line[:200]
    return found


def undocumented_in(strings, documented):
    """The program's own variable names in the strings that README.md does not name: a string that
    is a name alone, as a read of the environment is given it (a message that mentions one is not)."""
    found = {}
    for line in strings:
        name = line.strip()
        if OWN_VARIABLE.fullmatch(name) and name not in documented and name not in found:
            found[name] = line[:200]
    return found


def main():
    root, listing = sys.argv[1], sys.argv[2]
    names = hook_names(root)
    documented = documented_variables(root)
    with open(listing, encoding="utf-8") as handle:
        libraries = [line.strip() for line in handle if line.strip()]
    if not libraries:
        print("no library listed", file=sys.stderr)
        return 1
    problems = []
    for library in libraries:
        if not os.path.exists(library):
            problems.append(f"{library}: not built")
            continue
        strings = strings_of(library)
        for name, line in named_in(strings, names).items():
            problems.append(f"{library}: names the test hook '{name}': {line}")
        for name, line in undocumented_in(strings, documented).items():
            problems.append(f"{library}: reads '{name}', which README.md does not document: {line}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print(f"none of the {len(libraries)} libraries names any of: {', '.join(names)}; "
          "every ZOV_ name in them is in README.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
