#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every option the program answers to is documented. Run as:
check_options.py PROGRAM SOURCE_DIR

Each long option that `PROGRAM --help` lists must be named in README.md (as `--name`, in a code
span or a command) and in the manual page packaging/orlimo.1 (as \\-\\-name, each hyphen in the
name also as \\-), so an option added to the command line without its documentation fails here."""

import os
import re
import subprocess
import sys
from pathlib import Path

program, root = sys.argv[1], Path(sys.argv[2])
# The help is answered before a display is looked for; no settings are read for it.
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
shown = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30,
                       env=environment, check=True).stdout
options = sorted(set(re.findall(r"^\s+(?:-\w, )?--([a-z][a-z-]*)", shown, re.M)))
if not options:
    sys.exit(f"no options found in the output of {program} --help:\n{shown}")

readme = (root / "README.md").read_text()
manual = (root / "packaging" / "orlimo.1").read_text()
faults = []
for option in options:
    if not re.search(rf"--{option}\b", readme):
        faults.append(f"README.md does not name --{option}")
    # The manual writes each hyphen of a name as \- (a hyphen groff keeps as one).
    in_manual = re.escape(option).replace("\\-", "-").replace("-", r"\\-")
    if not re.search(rf"\\-\\-{in_manual}\b", manual):
        faults.append(f"packaging/orlimo.1 does not name --{option}")

print("\n".join(faults) or f"Every option is documented ({', '.join(options)}).")
sys.exit(1 if faults else 0)
