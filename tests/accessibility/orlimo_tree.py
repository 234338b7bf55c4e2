# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A running Orlimo's accessible tree as the accessibility bus shows it to a screen reader:
the application on the desktop and every node below it."""

import pyatspi


def application():
    """Orlimo's application on the desktop, or None while it has not registered."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name.lower() == "orlimo":
            return app
    return None


def descendants(node):
    """Every node below this one, depth first; a child the bus cannot give is skipped."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)
