#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every option the program answers to is documented. Run as:
check_options.py PROGRAM SOURCE_DIR

Each long option that `PROGRAM --help` lists must be named in README.md (as `--name`, in a code
span or a command) and in the manual page packaging/orlimo.1 (as \\-\\-name, a hyphen in the name
as - or \\-), and each [Lab] key that `PROGRAM --check-lab` lists must be named in both (as
`Name=`, or the key in bold in the manual page), so an option or a key added without its
documentation fails here."""

import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

program, root = sys.argv[1], Path(sys.argv[2])
# The help is answered before a display is looked for; no settings are read for it.
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
shown = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30,
                       env=environment, check=True).stdout
options = sorted(set(re.findall(r"^\s+(?:-\w, )?--([a-z][a-z-]*)", shown, re.M)))
if not options:
    sys.exit(f"no options found in the output of {program} --help:\n{shown}")

# The keys, from a check of no settings at all: each key's line, "Name=value  default".
with tempfile.TemporaryDirectory() as home:
    keys_environment = dict(environment, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
                            XDG_CONFIG_DIRS=f"{home}/lab")
    checked = subprocess.run([program, "--check-lab"], capture_output=True, text=True,
                             timeout=30, env=keys_environment, check=True).stdout
keys = sorted(set(re.findall(r"^([A-Z][A-Za-z]*)=", checked, re.M)))
if not keys:
    sys.exit(f"no [Lab] keys found in the output of {program} --check-lab:\n{checked}")

readme = (root / "README.md").read_text()
manual = (root / "packaging" / "orlimo.1").read_text()
faults = []
for option in options:
    if not re.search(rf"--{option}\b", readme):
        faults.append(f"README.md does not name --{option}")
    # The manual may write each hyphen of a name as \- (a hyphen groff keeps as one).
    in_manual = re.escape(option).replace("\\-", "-").replace("-", r"\\?-")
    if not re.search(rf"\\-\\-{in_manual}\b", manual):
        faults.append(f"packaging/orlimo.1 does not name --{option}")

for key in keys:
    if not re.search(rf"\b{key}=", readme):
        faults.append(f"README.md does not name the [Lab] key {key}")
    if not re.search(rf"^(?:\.B {key}\b|{key}=)", manual, re.M):
        faults.append(f"packaging/orlimo.1 does not name the [Lab] key {key}")

print("\n".join(faults) or
      f"Every option and key is documented ({', '.join(options)}; {', '.join(keys)}).")
sys.exit(1 if faults else 0)
