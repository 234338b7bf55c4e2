#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that the documents agree with the tree. Run as: check_map.py SOURCE_DIR

Paths: in README.md and docs/*.md, outside fenced blocks, each inline code span and each link
target (less a leading ./ and a #anchor) is taken for a path of the repository when its first
component is in the repository's top folder, in the document's own folder or in src/ (the map
names source files from there); it must then exist in one of those. Skipped: anything with a
blank or one of * < > $ ~ : [ ] { } (commands, globs, placeholders, URLs, C++ names), absolute
paths (the system's), and paths beginning with "build" (build trees). A misspelt first
component therefore escapes: the check is for files that moved or went.

Arrows: the lines "target -> target ..." in docs/architecture.md, and the rows of its rooms
table ("name (`target`)", whose links column names rooms by those names), must be exactly the
links that target_link_libraries makes among the targets defined under src/, PUBLIC or PRIVATE
alike. The program's own target has no row, so the table answers only for the rooms'.
"""

import re
import sys
from pathlib import Path

root = Path(sys.argv[1])
faults = []

for doc in [root / "README.md", *sorted((root / "docs").glob("*.md"))]:
    text = re.sub(r"^```.*?^```", "", doc.read_text(), flags=re.S | re.M)
    for name in re.findall(r"`([^`]+)`|\]\(([^)#]+)", text):
        path = "".join(name).removeprefix("./")
        if re.search(r"[\s*<>$~:\[\]{}]", path) or path.startswith(("/", "build")):
            continue
        bases = [base for base in (root, doc.parent, root / "src")
                 if (base / path.split("/")[0]).exists()]
        if bases and not any((base / path).exists() for base in bases):
            faults.append(f"{doc.relative_to(root)}: `{path}` does not exist")

cmake = "\n".join(f.read_text() for f in sorted((root / "src").rglob("CMakeLists.txt")))
targets = set(re.findall(r"add_(?:library|executable)\(\s*(\w+)", cmake))
links = {(user, used) for user, used_list in
         re.findall(r"target_link_libraries\(\s*(\w+)([^)]*)\)", cmake)
         for used in used_list.split() if used in targets}

arch = (root / "docs" / "architecture.md").read_text()
drawn = {(user, used) for user, used_list in re.findall(r"^(\w+) +-> +([\w ]+)$", arch, re.M)
         for used in used_list.split()}
rows = re.findall(r"^\| ([\w ]+) \(`(\w+)`\) \|[^|\n]*\|([^|\n]*)\|", arch, re.M)
room = {name: target for name, target, _ in rows}
tabled = {(user, room[used.strip()]) for _, user, used_list in rows
          for used in used_list.split(",") if used.strip() in room}
if not links or not rows:
    faults.append("no link lines under src/ or no rooms table in docs/architecture.md were found")

for what, found, among in (("the arrow list", drawn, targets),
                           ("the rooms table", tabled, set(room.values()))):
    expected = {(user, used) for user, used in links if user in among}
    for user, used in sorted(expected - found):
        faults.append(f"docs/architecture.md: {what} lacks {user} -> {used}, which CMake links")
    for user, used in sorted(found - expected):
        faults.append(
            f"docs/architecture.md: {what} has {user} -> {used}, which CMake does not link")

print("\n".join(faults) or f"The documents agree with the tree ({len(links)} links).")
sys.exit(1 if faults else 0)
