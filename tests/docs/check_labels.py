#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every test carries a label and that every label is documented.
Run as: check_labels.py CTEST BUILD_DIR SOURCE_DIR

The tests and their labels are ctest's own list of the build tree (ctest --show-only=json-v1);
the documented labels are the rows "| `label` | ... |" of the section "Tests by label" in
docs/architecture.md. A test without a label would run in no `ctest -L` set; a label the
section does not list would be a set nobody knows to ask for.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

ctest, build, root = sys.argv[1], sys.argv[2], Path(sys.argv[3])

listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                        check=True, capture_output=True, text=True).stdout
tests = json.loads(listed)["tests"]

arch = (root / "docs" / "architecture.md").read_text()
section = re.search(r"^#+ Tests by label\n(.*?)(?=^#)", arch + "\n#", re.S | re.M)
documented = set(re.findall(r"^\| `([\w-]+)` \|", section.group(1), re.M)) if section else set()

faults = []
if not documented:
    faults.append("docs/architecture.md has no table of labels under \"Tests by label\"")
for test in tests:
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    if not labels:
        faults.append(f"{test['name']} has no label")
    for label in labels:
        if label not in documented:
            faults.append(f"{test['name']}: label {label} is not in docs/architecture.md")

for fault in faults:
    print(fault, file=sys.stderr)
print(f"{len(tests)} tests, labels documented: {' '.join(sorted(documented))}")
sys.exit(1 if faults else 0)
