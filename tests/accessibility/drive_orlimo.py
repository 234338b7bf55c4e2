#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives a running Orlimo through the accessibility bus, as a screen reader user would: finds the
window's controls by what they tell assistive technology, answers a problem in English, then
switches to Hindi and answers one wrongly, reading the marks, in words, after each Check, and the
language the bus carries for the application and for the answer box's text."""

import re
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

from orlimo_tree import application, descendants

HINDI_CHECK = "\u091C\u093E\u0901\u091A \u0915\u0930\u0947\u0902"
HINDI_NEXT = "\u0905\u0917\u0932\u093E"
HINDI_WRONG = "\u0917\u0932\u0924"


class Language:
    """What the window calls its answer box, the word it reads "+" with, and the marks in words,
    in one language."""

    def __init__(self, answer_box, plus, marks):
        self.answer_box, self.plus, self.marks = answer_box, plus, re.compile(marks)


ENGLISH = Language("Your answer", "plus",
                   r"^(?P<right>\d+) right out of (?P<checked>\d+), (?P<percent>[\d.]+) percent$")
HINDI = Language("\u0924\u0941\u092e\u094d\u0939\u093e\u0930\u093e \u0909\u0924\u094d\u0924\u0930",
                 "\u091c\u092e\u093e",
                 r"^(?P<checked>\d+) \u092e\u0947\u0902 \u0938\u0947 (?P<right>\d+) \u0938\u0939\u0940, "
                 r"(?P<percent>[\d.]+) \u092a\u094d\u0930\u0924\u093f\u0936\u0924$")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=20.0):
    """Polls probe until it returns something true; the program answers asynchronously."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # the tree may change under us while the program works
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


def controls(app):
    return list(descendants(app))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def one(app, role, name=None, description=None, visible=True):
    matches = [
        node
        for node in controls(app)
        if node.getRole() == role
        and (name is None or node.name == name)
        and (description is None or description(node.description))
        and (not visible or showing(node))
    ]
    return matches[0] if len(matches) == 1 else None


def press(node, *action_names):
    """Does the first of the actions, in the order given, that the control offers."""
    action = node.queryAction()
    offered = [action.getName(index).lower() for index in range(action.nActions)]
    for name in action_names:
        if name in offered:
            action.doAction(offered.index(name))
            return
    fail("%r offers %s, none of %s" % (node.name, offered, action_names))


def problem(app, language):
    """The two numbers as their labels are named, and the words the answer box describes the
    sum with."""
    box = one(app, pyatspi.ROLE_TEXT, language.answer_box)
    labels = [
        node
        for node in controls(app)
        if node.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(r"\s*\d+", node.name or "")
    ]
    if box is None or len(labels) != 2:
        return None
    labels.sort(key=lambda node: node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])
    first, second = (int(node.name) for node in labels)
    return first, second, box.description


def marks(app, language):
    """The marks as the marks label is named: right answers, answers checked, the percentage."""
    for node in controls(app):
        if node.getRole() != pyatspi.ROLE_LABEL:
            continue
        found = language.marks.match(node.name or "")
        if found:
            return found.group("right"), found.group("checked"), found.group("percent")
    return None


def application_locale(app):
    """The locale the application gives on the accessibility bus (its Application interface's
    GetLocale), which libatspi does not pass on: asked over D-Bus, of the bus connection that
    belongs to the program's process."""
    flags = Gio.DBusCallFlags.NONE

    def call(bus, name, path, interface, method, arguments, reply):
        return bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                             flags, 5000, None).unpack()

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                      None, "(s)")
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    daemon = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
    (names,) = call(bus, *daemon, "ListNames", None, "(as)")
    for name in names:
        if not name.startswith(":"):
            continue
        try:
            (pid,) = call(bus, *daemon, "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                          "(u)")
        except GLib.Error:
            continue
        if pid == app.get_process_id():
            (locale,) = call(bus, name, "/org/a11y/atspi/accessible/root",
                             "org.a11y.atspi.Application", "GetLocale",
                             GLib.Variant("(u)", (0,)), "(s)")
            return locale
    return None


def answer(app, language, text, check_name, expected_marks):
    # Buttons are pressed a moment after the action is asked for: the box is ready again only
    # once Next has taken effect (it is disabled from Check until then).
    box = wait_for("the answer box, ready", lambda: [
        node for node in [one(app, pyatspi.ROLE_TEXT, language.answer_box)]
        if node is not None and node.getState().contains(pyatspi.STATE_ENABLED)][0])
    first, second, description = wait_for("the numbers", lambda: problem(app, language))
    if description != "%d %s %d" % (first, language.plus, second):
        fail("the answer box describes the problem of %d and %d as %r"
             % (first, second, description))
    value = text(first + second)
    editable = box.queryEditableText()
    editable.setTextContents("")
    editable.insertText(0, value, len(value))
    typed = box.queryText()
    if typed.getText(0, typed.characterCount) != value:
        fail("the answer box holds %r after typing %r" % (typed.getText(0, -1), value))
    check = wait_for("the button " + check_name,
                     lambda: one(app, pyatspi.ROLE_PUSH_BUTTON, check_name))
    press(check, "press", "click")
    got = wait_for("the marks " + "/".join(expected_marks[:2]),
                   lambda: marks(app, language) if marks(app, language) == expected_marks else None)
    print("answered %s to %d + %d; the marks label is named %s right of %s, %s percent"
          % (value, first, second, *got))
    return first + second


def main():
    app = wait_for("Orlimo on the accessibility bus", application)
    for name in ("Check", "Next", "Exit"):
        wait_for("the button " + name, lambda: one(app, pyatspi.ROLE_PUSH_BUTTON, name))
    for index, ordinal in enumerate(("first", "second")):
        bar = wait_for("the digits of the %s number" % ordinal,
                       lambda: one(app, pyatspi.ROLE_SCROLL_BAR, "Digits of the %s number" % ordinal))
        if bar.queryValue().currentValue != 1:
            fail("the %s digit selector reads %s, not 1" % (ordinal, bar.queryValue().currentValue))
    print("English: buttons Check, Next, Exit; both digit selectors read 1")
    if not (application_locale(app) or "").startswith("en"):
        fail("the application's locale is %r in the English window" % application_locale(app))

    # A right answer in English.
    answer(app, ENGLISH, str, "Check", ("1", "1", "100"))
    if one(app, pyatspi.ROLE_LABEL, "Wrong") is not None:
        fail("Wrong is showing after a right answer")
    correct = wait_for("the correct answer", lambda: one(app, pyatspi.ROLE_TEXT, "Correct answer"))
    print("English: correct answer box shows %r" % correct.queryText().getText(0, -1).strip())

    # Hindi, and a wrong answer.
    hindi = wait_for("the Hindi option", lambda: [
        node for node in controls(app)
        if node.getRole() == pyatspi.ROLE_RADIO_BUTTON and "\u0939" in (node.name or "")])[0]
    # The option's toggle selects it as a click does.
    press(hindi, "toggle")
    wait_for("the Hindi Check button", lambda: one(app, pyatspi.ROLE_PUSH_BUTTON, HINDI_CHECK))
    press(one(app, pyatspi.ROLE_PUSH_BUTTON, HINDI_NEXT), "press", "click")
    answer(app, HINDI, lambda right: str(right + 1), HINDI_CHECK, ("1", "2", "50"))
    wait_for("the Hindi Wrong label", lambda: one(app, pyatspi.ROLE_LABEL, HINDI_WRONG))
    print("Hindi: button %s, wrong answer marked, %s showing" % (HINDI_CHECK, HINDI_WRONG))
    # The window's language as the bus gives it: the application's locale, and the language of
    # the answer box's text, by which a screen reader could choose a voice.
    locale = application_locale(app)
    if not (locale or "").startswith("hi"):
        fail("the application's locale is %r in the Hindi window" % locale)
    attributes, _, _ = one(app, pyatspi.ROLE_TEXT, HINDI.answer_box).queryText().getAttributeRun(0)
    if "language:hi" not in attributes:
        fail("the answer box's text has the attributes %r in the Hindi window" % attributes)
    print("Hindi: the application's locale is %s, the answer box's text %s"
          % (locale, ", ".join(attributes)))
    print("PASS")


if __name__ == "__main__":
    main()
