#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every test carries a label and that every label is documented.
Run as: check_labels.py BUILD_DIR SOURCE_DIR

The tests and their labels are read from the CTestTestfile.cmake files CMake wrote for the build
tree, from the top one down its subdirs() (not from ctest itself, which, run inside a ctest run
of the same tree, would take that run's log); the documented labels are the rows
"| `label` | ... |" of the section "Tests by label" in docs/architecture.md. A test without a
label would run in no `ctest -L` set; a label the section does not list would be a set nobody
knows to ask for.
"""

import re
import sys
from pathlib import Path

build, root = Path(sys.argv[1]), Path(sys.argv[2])
# A name as CMake writes it: in a bracket argument, [=[name]=], with as many = as it needs.
name = r"\[(=*)\[(.*?)\]\1\]"


def tests_under(folder):
    """Each test of the folder and those below it, with its labels."""
    text = (folder / "CTestTestfile.cmake").read_text()
    labels = {}
    for _, test in re.findall(r"^add_test\(" + name, text, re.M):
        labels[test] = []
    for _, test, properties in re.findall(r"^set_tests_properties\(" + name + r" PROPERTIES(.*)$",
                                          text, re.M):
        given = re.search(r' LABELS "([^"]*)"', properties)
        if given and test in labels:
            labels[test] += given.group(1).split(";")
    for below in re.findall(r'^subdirs\("([^"]+)"\)', text, re.M):
        labels.update(tests_under(folder / below))
    return labels


tests = tests_under(build)

arch = (root / "docs" / "architecture.md").read_text()
section = re.search(r"^#+ Tests by label\n(.*?)(?=^#)", arch + "\n#", re.S | re.M)
documented = set(re.findall(r"^\| `([\w-]+)` \|", section.group(1), re.M)) if section else set()

faults = []
if not documented:
    faults.append("docs/architecture.md has no table of labels under \"Tests by label\"")
if not tests:
    faults.append(f"no tests found in {build}")
for test, labels in sorted(tests.items()):
    if not labels:
        faults.append(f"{test} has no label")
    for label in labels:
        if label not in documented:
            faults.append(f"{test}: label {label} is not in docs/architecture.md")

for fault in faults:
    print(fault, file=sys.stderr)
print(f"{len(tests)} tests, labels documented: {' '.join(sorted(documented))}")
sys.exit(1 if faults else 0)
