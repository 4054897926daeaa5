#!/usr/bin/env python3
"""Fails when an #include "<folder>/..." reaches a layer above its own.

Production code may include its own layer and the layers it may use (the
table in docs/architecture.md, closed over). A test in <layer>/tests/ may
also include any layer listed before its own (real peers over mocks), its own
folder's tests/, and the test support of those layers. tests/support/<layer>/
counts as a test of <layer>. Production code includes no test support, and
nothing includes another folder's tests/.

Usage: check_layering.py <source tree>       check a tree
       check_layering.py --self-test         prove the check fails on a wrong include
"""

import os
import re
import subprocess
import sys
import tempfile

# Layer -> the layers it uses directly, lowest layer first. Keys are folder
# prefixes; the longest prefix of a path names its layer.
USES = {
    "dsp/engine": [],
    "core": ["dsp/engine"],
    "device": ["core"],
    "pals": ["core", "device"],
    "dsp": ["core"],
    "audio": ["dsp", "pals"],
    "calculations": ["dsp", "device"],
    "procs": ["audio", "calculations", "device"],
    "profiles": ["device", "calculations"],
    "file_management": ["profiles", "calculations"],
    "lib": ["procs", "profiles", "pals"],
    # The user interface, lowest part first (docs/architecture.md says what each holds).
    "qml_cpp/base": ["lib", "file_management", "procs"],
    "qml_cpp/controls": ["qml_cpp/base"],
    "qml_cpp/data": ["qml_cpp/controls"],
    # Binders fill the data objects (settings pages, menus) with controls.
    "qml_cpp/binders": ["qml_cpp/data"],
    # The QML registration of the data objects and controls, and the resources.
    "qml_cpp/module": ["qml_cpp/data"],
    # The windows a step opens (curve viewer, PDF export, preferences, supported devices).
    "qml_cpp/windows": ["qml_cpp/binders"],
    # File, translation, window and download controllers; the update check.
    "qml_cpp/shell": ["qml_cpp/windows"],
    # The workflow steps' screens over the back end's base.
    "qml_cpp/screens": ["qml_cpp/shell"],
    # The first launch's language and mode screens.
    "qml_cpp/first_run": ["qml_cpp/screens"],
    # The back end: its core, the workflows and the screens that need the core
    # itself (launch, discovery, connecting, open file).
    "qml_cpp/back_end": ["qml_cpp/first_run", "qml_cpp/module"],
    "qml_cpp": ["qml_cpp/back_end"],
    "app": ["qml_cpp"],
    # Developer tools and benchmarks sit on top and may use test support.
    "tools": ["app"],
    "bench": ["app"],
    # The engine's end-to-end tests sit on top like the tools.
    "tests/integration": ["app"],
}

# Test support folders (or single files, without extension) not named after a
# layer; the longest match names the layer. "qt" serves the bottom of the user
# interface, "ui" its screens, its QML set-up the registration module and its save gate the back end.
SUPPORT_LAYER = {
    "qt": "qml_cpp/base",
    "ui": "qml_cpp/screens",
    "ui/qml_setup": "qml_cpp/module",
    "ui/save_gate": "qml_cpp/back_end",
}

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
SKIP_DIRS = {".git", ".cache"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def closure(layer):
    seen = set()
    todo = [layer]
    while todo:
        current = todo.pop()
        if current in seen:
            continue
        seen.add(current)
        todo.extend(USES[current])
    return seen


ALLOWED = {layer: closure(layer) for layer in USES}
# Tests and test support may also drive real peers of any layer listed before
# their own (a profile test over the platform's loopback transport), never one after.
ORDER = list(USES)
ALLOWED_IN_TESTS = {layer: ALLOWED[layer] | set(ORDER[: ORDER.index(layer)]) for layer in USES}


def layer_of(path):
    """The layer a tree path belongs to, or None outside the layers."""
    best = None
    for layer in USES:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def classify(path):
    """(layer, kind) of a tree path: kind is "code", "tests" or "support"."""
    parts = path.split("/")
    if parts[:2] == ["tests", "support"] and len(parts) > 3:
        inside = os.path.splitext("/".join(parts[2:]))[0]
        named = [key for key in SUPPORT_LAYER if inside == key or inside.startswith(key + "/")]
        if named:
            return SUPPORT_LAYER[max(named, key=len)], "support"
        return (parts[2] if parts[2] in USES else None), "support"
    layer = layer_of(path)
    if layer is None:
        return None, None
    rest = path[len(layer) + 1:].split("/")
    if "tests" in rest[:-1]:
        return layer, "tests"
    return layer, "code"


def tests_owner(path):
    """The folder whose tests/ holds a path, e.g. "pals" for pals/tests/x.h."""
    parts = path.split("/")
    if "tests" not in parts:
        return None
    index = parts.index("tests")
    return "/".join(parts[:index])


def check_include(source, target, top_folders):
    """A message when source may not include target, else None."""
    if target.split("/")[0] not in top_folders or "/" not in target:
        return None  # a system or same-folder header
    src_layer, src_kind = classify(source)
    if src_layer is None:
        return None
    dst_layer, dst_kind = classify(target)
    if src_layer in ("tools", "bench", "tests/integration"):
        src_kind = "tests"  # developer tools are built on test support
    allowed = ALLOWED[src_layer] if src_kind == "code" else ALLOWED_IN_TESTS[src_layer]
    if dst_kind == "tests":
        if src_kind == "tests" and tests_owner(source) == tests_owner(target):
            return None
        return f"{source}: includes another folder's tests: {target}"
    if dst_kind == "support":
        if src_kind == "code":
            return f"{source}: production code includes test support: {target}"
        if dst_layer is None or dst_layer not in allowed:
            return f"{source}: includes the test support of a layer above its own: {target}"
        return None
    if dst_layer is None:
        if target.startswith("tests/"):
            return f"{source}: includes an unknown test folder: {target}"
        return None
    if dst_layer not in allowed:
        return f"{source}: layer '{src_layer}' includes layer '{dst_layer}' above it: {target}"
    return None


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                full = os.path.join(folder, name)
                yield full, os.path.relpath(full, root).replace(os.sep, "/")


def check_tree(root):
    top_folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    problems = []
    for full, rel in sources(root):
        with open(full, encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if match:
                    message = check_include(rel, match.group(1), top_folders)
                    if message:
                        problems.append(f"{message} (line {number})")
    return problems


def self_test():
    """Runs this script on throw-away trees: a sound one must pass, each wrong one fail."""
    sound = {
        "core/a.h": '#include "dsp/engine/fft.h"\n',
        "device/b.h": '#include "core/a.h"\n',
        "device/tests/b_test.cpp": '#include "device/tests/helper.h"\n#include "tests/support/core/clock.h"\n',
        "device/tests/helper.h": "",
        "tests/support/device/s.h": '#include "tests/support/core/clock.h"\n#include "device/b.h"\n',
        "tests/support/core/clock.h": '#include "core/a.h"\n',
        "dsp/engine/fft.h": "#include <vector>\n",
        # The user interface's parts, each over the one before it.
        "qml_cpp/screens/s.h": '#include "qml_cpp/shell/c.h"\n#include "qml_cpp/binders/b.h"\n',
        "qml_cpp/back_end/e.h": '#include "qml_cpp/screens/s.h"\n#include "qml_cpp/module/m.h"\n',
        "qml_cpp/windows/tests/w_test.cpp": '#include "tests/support/ui/qml_setup.h"\n',
        "qml_cpp/screens/tests/s_test.cpp": '#include "tests/support/ui/owner.h"\n',
    }
    wrong = {
        "core/up.h": '#include "device/b.h"\n',
        "dsp/engine/up.h": '#include "core/a.h"\n',
        "device/tests/other.cpp": '#include "pals/tests/fake.h"\n',
        "core/tests/up_test.cpp": '#include "tests/support/device/s.h"\n',
        "device/tests/up_test.cpp": '#include "pals/linux/x.h"\n',
        "device/uses_support.cpp": '#include "tests/support/core/clock.h"\n',
        "tests/support/core/up.h": '#include "tests/support/device/s.h"\n',
        "dsp/side.h": '#include "device/b.h"\n',
        "qml_cpp/screens/up.h": '#include "qml_cpp/back_end/e.h"\n',
        "qml_cpp/binders/up.h": '#include "qml_cpp/windows/w.h"\n',
        "qml_cpp/module/up.h": '#include "qml_cpp/binders/b.h"\n',
        "qml_cpp/shell/up.h": '#include "qml_cpp/screens/s.h"\n',
        "qml_cpp/windows/tests/up_test.cpp": '#include "tests/support/ui/owner.h"\n',
    }
    script = os.path.abspath(__file__)

    def run(files):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as handle:
                    handle.write(text)
            for folder in ("pals/tests",):
                os.makedirs(os.path.join(root, folder), exist_ok=True)
            return subprocess.run([sys.executable, script, root], capture_output=True, text=True)

    failures = []
    result = run(sound)
    if result.returncode != 0:
        failures.append("a sound tree failed:\n" + result.stdout)
    for rel, text in wrong.items():
        result = run({**sound, rel: text})
        if result.returncode == 0 or rel not in result.stdout:
            failures.append(f"a wrong include in {rel} passed")
    for failure in failures:
        print("self-test:", failure)
    if not failures:
        print(f"self-test: a sound tree passes, {len(wrong)} wrong includes fail")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    problems = check_tree(argv[1])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layering")
        return 1
    print("layering: every include stays within its layer and those below")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
