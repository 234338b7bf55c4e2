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

Includes: the sources of a target are the .h and .cpp files in the folder of the CMakeLists.txt
that defines it. A quoted #include of another target's header must follow one of the including
target's own links, and each of those links must be followed by at least one such #include: a
room uses exactly the rooms its arrows point to, even where a PUBLIC link of a room it uses
would let the compiler find more. Header names are unique across src/, as the include paths
need them to be.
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

# Each target's folder and its sources, and the target each header belongs to.
sources, owner = {}, {}
for lists in sorted((root / "src").rglob("CMakeLists.txt")):
    defined = re.findall(r"add_(?:library|executable)\(\s*(\w+)", lists.read_text())
    if len(defined) != 1:
        faults.append(f"{lists.relative_to(root)}: defines {len(defined)} targets, not one")
        continue
    target = defined[0]
    sources[target] = sorted(f for f in lists.parent.iterdir() if f.suffix in (".h", ".cpp"))
    for header in (f for f in sources[target] if f.suffix == ".h"):
        if header.name in owner:
            faults.append(f"{header.relative_to(root)}: another header of this name is in "
                          f"{owner[header.name]}")
        owner[header.name] = target
for target, files in sources.items():
    used = set()
    for source in files:
        for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', source.read_text(), re.M):
            room = owner.get(Path(name).name)
            if room is None or room == target:
                continue
            used.add(room)
            if (target, room) not in links:
                faults.append(f"{source.relative_to(root)}: includes {name} of {room}, but "
                              f"{target} has no link to {room}")
    for user, room in sorted(links):
        if user == target and room not in used:
            faults.append(f"{target} links {room} but none of its sources includes a header "
                          f"of {room}")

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
