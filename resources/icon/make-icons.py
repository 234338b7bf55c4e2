#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws Orlimo's icon, a school slate showing "1+2", and writes every form of it.

The design lives once, below, as shapes on a 32-unit grid. From it this script writes the
scalable SVG and the two 16-colour XPMs (32x32 and 16x16) that the window uses, the panel and
launcher PNGs (22 to 256 pixels, rsvg-convert from the SVG), PNGs of the two small sizes and
the Windows .ico (ImageMagick convert, from the XPMs). It needs both tools and stops before
writing anything when one is missing. The outputs are committed, so a build needs none of
this; run it again only after changing the drawing:

    ./resources/icon/make-icons.py

Every edge and stroke centre sits on an even unit or on a pixel centre of the 16-pixel grid, so
the small sizes come out crisp rather than blurred.
"""

import math
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
NAME = "orlimo"

# Colours the shapes are drawn in. The XPMs may use these plus a few blends for the edges of
# diagonal strokes, within 16 colours including transparency.
OUTLINE = (0x5A, 0x34, 0x12)
WOOD = (0xD0, 0x8C, 0x3F)
WOOD_LIGHT = (0xEB, 0xB3, 0x6A)
SLATE = (0x24, 0x3B, 0x45)
SLATE_DARK = (0x18, 0x29, 0x30)
RED = (0xFF, 0x4D, 0x4D)
YELLOW = (0xFF, 0xD1, 0x2E)
BLUE = (0x4D, 0xA6, 0xFF)
CHALK = (0xF7, 0xF3, 0xE8)


def hex_colour(rgb):
    return "#%02X%02X%02X" % rgb


# Shapes, painted in order. A stroke is a polyline with round caps and joins.
SHAPES = [
    # The wooden frame with a dark rim; its lower bar is wider, the chalk ledge.
    ("rect", dict(x=0, y=2, w=32, h=28, r=4, fill=OUTLINE)),
    ("rect", dict(x=2, y=4, w=28, h=24, r=2, fill=WOOD)),
    ("rect", dict(x=3, y=4, w=26, h=1, r=0, fill=WOOD_LIGHT)),
    # The writing surface, shaded along its top and left as if set into the frame.
    ("rect", dict(x=4, y=6, w=24, h=18, r=0, fill=SLATE_DARK)),
    ("rect", dict(x=5, y=7, w=23, h=17, r=0, fill=SLATE)),
    # "1" in red, "+" in yellow, "2" in blue.
    ("stroke", dict(points=[(7, 13), (9, 11), (9, 19)], width=2, colour=RED)),
    ("stroke", dict(points=[(13, 15), (17, 15)], width=2, colour=YELLOW)),
    ("stroke", dict(points=[(15, 13), (15, 17)], width=2, colour=YELLOW)),
    (
        "stroke",
        dict(
            points=[(21, 13), (23, 11), (25, 13), (25, 15), (21, 19), (25, 19)],
            width=2,
            colour=BLUE,
        ),
    ),
    # A stick of chalk lying on the ledge.
    ("stroke", dict(points=[(19, 27), (25, 27)], width=2, colour=CHALK)),
]


def svg():
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Orlimo's icon: a school slate showing 1+2. Written by make-icons.py. -->",
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">',
    ]
    for kind, s in SHAPES:
        if kind == "rect":
            corner = f' rx="{s["r"]}"' if s["r"] else ""
            parts.append(
                f'  <rect x="{s["x"]}" y="{s["y"]}" width="{s["w"]}" height="{s["h"]}"{corner}'
                f' fill="{hex_colour(s["fill"])}"/>'
            )
        else:
            points = " ".join(f"{x:g},{y:g}" for x, y in s["points"])
            parts.append(
                f'  <polyline points="{points}" fill="none" stroke="{hex_colour(s["colour"])}"'
                f' stroke-width="{s["width"]}" stroke-linecap="round" stroke-linejoin="round"/>'
            )
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside_rect(s, x, y):
    left, top, right, bottom, r = s["x"], s["y"], s["x"] + s["w"], s["y"] + s["h"], s["r"]
    if not (left <= x < right and top <= y < bottom):
        return False
    # Outside the rounded corner only when nearer a corner than the radius allows.
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_stroke(s, x, y):
    points = s["points"]
    half = s["width"] / 2
    return any(
        distance_to_segment(x, y, *points[i], *points[i + 1]) <= half
        for i in range(len(points) - 1)
    )


def colour_at(x, y):
    """The painted colour at a point of the 32-unit grid, or None where nothing is painted."""
    colour = None
    for kind, s in SHAPES:
        if kind == "rect" and inside_rect(s, x, y):
            colour = s["fill"]
        elif kind == "stroke" and inside_stroke(s, x, y):
            colour = s["colour"]
    return colour


def render(size, samples=8):
    """Pixels as (r, g, b) or None, each averaged over samples x samples points."""
    scale = 32 / size
    pixels = []
    for row in range(size):
        line = []
        for col in range(size):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    x = (col + (sx + 0.5) / samples) * scale
                    y = (row + (sy + 0.5) / samples) * scale
                    hits.append(colour_at(x, y))
            painted = [c for c in hits if c is not None]
            # Mostly bare pixels stay transparent: XPM has no partial transparency.
            if len(painted) * 2 < len(hits):
                line.append(None)
            else:
                line.append(tuple(round(sum(c[i] for c in painted) / len(painted)) for i in range(3)))
        pixels.append(line)
    return pixels


def distance(a, b):
    return sum((a[i] - b[i]) ** 2 for i in range(3))


def palette_for(pixels, limit=15):
    """The drawing colours in use, then the commonest blends while there are fewer than limit."""
    base = [OUTLINE, WOOD, WOOD_LIGHT, SLATE, SLATE_DARK, RED, YELLOW, BLUE, CHALK]
    used = {c for line in pixels for c in line if c is not None}
    palette = [c for c in base if any(distance(c, u) == 0 for u in used)]
    counts = {}
    for line in pixels:
        for c in line:
            if c is not None and c not in palette:
                counts[c] = counts.get(c, 0) + 1
    # Only blends far from every colour already chosen earn a slot of their own.
    for c, _ in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
        if len(palette) >= limit:
            break
        if min(distance(c, p) for p in palette) > 40 * 40:
            palette.append(c)
    return palette


def xpm(size):
    pixels = render(size)
    # At 16 pixels a blended edge reads as a smudge: snap every pixel to a drawing colour.
    palette = palette_for(pixels, limit=15 if size >= 32 else 0)
    keys = ".#abcdefghijklmnop"
    symbols = {None: " "}
    lines = [
        "/* XPM */",
        f"/* Orlimo's icon at {size}x{size}: a school slate showing 1+2. Written by make-icons.py. */",
        f"static const char *{NAME}_{size}[] = {{",
        f'"{size} {size} {len(palette) + 1} 1",',
        '"  c None",',
    ]
    for key, colour in zip(keys, palette):
        symbols[colour] = key
        lines.append(f'"{key} c {hex_colour(colour)}",')
    rows = []
    for line in pixels:
        chars = []
        for c in line:
            chars.append(" " if c is None else symbols[min(palette, key=lambda p: distance(c, p))])
        rows.append('"' + "".join(chars) + '"')
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def run(*command):
    print(" ".join(str(part) for part in command))
    subprocess.run([str(part) for part in command], check=True, cwd=HERE)


# The tools the PNGs and the .ico are made with, and the Debian packages that bring them.
TOOLS = {"rsvg-convert": "librsvg2-bin", "convert": "imagemagick"}

# Sizes drawn from the SVG: panels and task bars (22, 24) and launchers (48 and up). 16 and 32
# come from the hand-snapped XPMs instead.
SVG_SIZES = (22, 24, 48, 64, 128, 256)


def main():
    missing = [f"{tool} (Debian: {package})" for tool, package in TOOLS.items()
               if not shutil.which(tool)]
    if missing:
        sys.exit("make-icons.py needs " + " and ".join(missing) + "; nothing was written")
    (HERE / f"{NAME}.svg").write_text(svg())
    for size in (32, 16):
        (HERE / f"{NAME}-{size}.xpm").write_text(xpm(size))
    for size in SVG_SIZES:
        run("rsvg-convert", "-w", size, "-h", size, "-o", f"{NAME}-{size}.png", f"{NAME}.svg")
    for size in (16, 32):
        run("convert", f"{NAME}-{size}.xpm", "-strip", f"PNG32:{NAME}-{size}.png")
    run("convert", f"{NAME}-16.xpm", f"{NAME}-32.xpm", f"{NAME}.ico")


if __name__ == "__main__":
    main()
