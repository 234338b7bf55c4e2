#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where a program's heap goes at its peak, from a massif output file: the peak snapshot's bytes
grouped by the library that asked for them, and the part that is text (FreeType, HarfBuzz, the
font tables copied for HarfBuzz, Qt's font engines and glyph caches) grouped by the kind of
control that first asked for it: the first control to measure or draw text in a typeface pays
for opening it, the controls after it only for their own glyphs. Two files, Orlimo's and the
floor's, are printed side by side with their difference. Used by bench/run-heapprofile.

Usage: heapprofile.py ORLIMO_MASSIF FLOOR_MASSIF
"""

import collections
import re
import sys

# Frames that only carry an allocation on its way to the allocator: the C and C++ runtimes, the
# dynamic loader's malloc, GLib, and Qt Core's containers and strings. The first frame above
# them is the one that asked.
CARRIERS = re.compile(
    r"\(in /[^)]*/(libc\.so|libstdc\+\+|libglib|ld-linux)|\((malloc|strdup|calloc|realloc)\.c:"
    r"|operator new|QArrayData|qMalloc|qRealloc|QHashPrivate|QtPrivate::|QList<|QString::"
    r"|QByteArray::|QHash<|QMap|QVarLengthArray|QVLABase|std::"
)
NODE = re.compile(r"^(\s*)n(\d+): (\d+) (.*)$")

# Who asked, by the library of the first frame that is not a carrier. Qt Gui's copy of a font
# table for HarfBuzz is told apart from the rest of Qt Gui: its frame is Qt's own (unnamed)
# callback, called by hb_face_reference_table.
LIBRARIES = [
    ("HarfBuzz, font tables copied for it by Qt Gui", None),
    ("Qt Gui", r"libQt6Gui"),
    ("FreeType", r"libfreetype"),
    ("HarfBuzz", r"libharfbuzz"),
    ("Qt Core", r"libQt6Core"),
    ("fontconfig and expat", r"libfontconfig|libexpat"),
    ("Qt Widgets", r"libQt6Widgets"),
    ("X11, xcb, xkbcommon and the xcb platform plugin", r"libX|libxcb|libxkb|libQt6XcbQpa"),
    ("D-Bus", r"libQt6DBus|libdbus"),
    ("the program's start: loader, static initialisers, locale", r"\((dl-|rtld|l10n|locale|"
     r"loadlocale|cxa_atexit|nss_)|call_init"),
]

TEXT = re.compile(
    r"libfreetype|libharfbuzz|QFontEngine|QFontconfigDatabase::fontEngine|QFreetypeFace"
    r"|QFontDatabasePrivate::load|QFontCache|QTextureGlyphCache|drawCachedGlyphs"
)
# The kinds of control, by the first of these names met going up the stack.
CONTROLS = [
    ("option buttons (languages, operations)", r"QRadioButton|OptionButton"),
    ("labels (numbers, sign, marks, captions)", r"QLabel"),
    ("command buttons", r"QPushButton|CommandButton"),
    ("text boxes (answer boxes)", r"QPlainTextEdit|QTextDocument|TextBox|QWidgetTextControl"),
    ("menu bar", r"QMenuBar"),
    ("group boxes", r"QGroupBox"),
    ("digit selectors", r"QAbstractSpinBox|DigitSelector"),
]


def peak_tree(path):
    """The lines of the peak snapshot's heap tree."""
    lines, inside, detailed = [], False, False
    with open(path, encoding="utf-8", errors="replace") as massif:
        for line in massif:
            if line.startswith("snapshot="):
                if inside:
                    break
                detailed = False
            elif line.startswith("heap_tree="):
                detailed = line.strip() == "heap_tree=peak"
                inside = detailed
            elif inside:
                lines.append(line.rstrip("\n"))
    if not lines:
        sys.exit(f"heapprofile: {path} has no peak snapshot")
    return lines


def leaves(tree):
    """Each leaf's bytes with its stack, innermost frame first (massif nests callers deeper)."""
    stack = []
    for line in tree:
        match = NODE.match(line)
        if not match:
            continue
        depth, children, size, label = len(match[1]), int(match[2]), int(match[3]), match[4]
        del stack[depth:]
        stack.append(label)
        if children == 0:
            yield size, stack[1:]


def library(frames):
    asking = [frame for frame in frames if not CARRIERS.search(frame)]
    if not asking:
        return "elsewhere"
    first = asking[0]
    if "libQt6Gui" in first and any("hb_face_reference_table" in f for f in asking[1:2]):
        return LIBRARIES[0][0]
    for name, pattern in LIBRARIES[1:]:
        if re.search(pattern, first):
            return name
    return "elsewhere"


def control(frames):
    text = " ".join(frames)
    for name, pattern in CONTROLS:
        if re.search(pattern, text):
            return name
    return "no control: start-up, window, style"


def profile(path):
    peak, by_library, by_control = 0, collections.Counter(), collections.Counter()
    for size, frames in leaves(peak_tree(path)):
        peak += size
        by_library[library(frames)] += size
        if TEXT.search(" ".join(frames)):
            by_control[control(frames)] += size
    return peak, by_library, by_control


def table(title, names, orlimo, floor):
    kb = lambda value: f"{value / 1024:,.0f}"
    print(f"| {title} | Orlimo | floor | Orlimo - floor |")
    print("|---|---:|---:|---:|")
    for name in names:
        print(f"| {name} | {kb(orlimo[name])} | {kb(floor[name])} | "
              f"{kb(orlimo[name] - floor[name])} |")
    total_a, total_b = sum(orlimo.values()), sum(floor.values())
    print(f"| **total** | **{kb(total_a)}** | **{kb(total_b)}** | **{kb(total_a - total_b)}** |")
    print()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    peak_a, libraries_a, controls_a = profile(sys.argv[1])
    peak_b, libraries_b, controls_b = profile(sys.argv[2])
    print(f"Heap at the peak, kB: Orlimo {peak_a / 1024:,.0f}, floor {peak_b / 1024:,.0f}")
    print()
    table("who asked for it (library)", [n for n, _ in LIBRARIES] + ["elsewhere"], libraries_a,
          libraries_b)
    table("text state, by the control that first asked", [n for n, _ in CONTROLS]
          + ["no control: start-up, window, style"], controls_a, controls_b)


if __name__ == "__main__":
    main()
