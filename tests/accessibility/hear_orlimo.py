#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays Orlimo by ear with Orca, as a child who cannot see the screen would: every key is
pressed on the X server (XTest, through xdotool), and everything learned about the drill comes
from what Orca said, read from the file that the speech synthesizer writes to. Only to aim one
mouse click is the window asked, over AT-SPI, where an option is."""

import os
import re
import subprocess
import sys
import time

import pyatspi

from orlimo_tree import application, descendants

orlimo, spoken_file, orca_pid, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Ear:
    """What Orca said, utterance by utterance (one line of the file each)."""

    def __init__(self, path):
        self.path = path
        self.heard = 0  # utterances taken so far

    def utterances(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            text = spoken.read()
        # Only whole lines: the synthesizer may be writing the last one.
        return text.split("\n")[:-1]

    def listen(self, until=None, seconds=10.0, quiet=1.5):
        """The utterances after those already taken: waits until `until` holds for them (or
        for `seconds`), then until Orca has been quiet for `quiet` seconds, so that whatever one
        key makes Orca say is heard by the step that pressed it."""
        deadline = time.monotonic() + seconds
        last_count, last_change = None, time.monotonic()
        while True:
            new = self.utterances()[self.heard:]
            now = time.monotonic()
            if len(new) != last_count:
                last_count, last_change = len(new), now
            satisfied = until is None or until(" ".join(new))
            if satisfied and now - last_change >= quiet:
                break
            if now > deadline:
                break
            if not alive(orca_pid):
                fail("Orca has stopped")
            time.sleep(0.05)
        self.heard += len(new)
        return new


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=20)


ear = Ear(spoken_file)


def typed(text):
    """The keys that type the text: digits, and "-" before a negative number."""
    return ["minus" if character == "-" else character for character in text]


def step(what, keys, expect=(), once=(), absent=(), seconds=10.0, click=None):
    """Presses the keys (or clicks at the point given), listens, and checks what was heard:
    every pattern of expect and of once is heard, those of once exactly once, none of absent."""
    if keys:
        xdotool("key", "--delay", "120", *keys)
    if click:
        xdotool("mousemove", "--sync", str(click[0]), str(click[1]))
        xdotool("click", "1")

    def complete(text):
        return all(re.search(pattern, text) for pattern in (*expect, *once))

    heard = ear.listen(complete, seconds)
    text = " ".join(heard)
    print("%s:" % what)
    for utterance in heard:
        print("    > " + utterance)
    for pattern in (*expect, *once):
        if not re.search(pattern, text):
            fail("%s: Orca did not say %r" % (what, pattern))
    for pattern in once:
        count = len(re.findall(pattern, text))
        if count != 1:
            fail("%s: Orca said %r %d times" % (what, pattern, count))
    for pattern in absent:
        if re.search(pattern, text):
            fail("%s: Orca said %r" % (what, pattern))
    return text


def main():
    # Orca greets once it is listening to the desktop.
    ear.listen(lambda text: "Screen reader on" in text, seconds=60)
    if "Screen reader on" not in " ".join(ear.utterances()):
        fail("Orca did not start")
    with open(os.path.join(work, "orlimo.out"), "w") as log:
        program = subprocess.Popen([orlimo], stdout=log, stderr=subprocess.STDOUT)
    try:
        play()
    finally:
        program.kill()
        program.wait(timeout=20)


PROBLEM = re.compile(r"(\d+) (plus|minus|times|divided by) (\d+)")
HINDI = "\u0939\u093f\u0928\u094d\u0926\u0940"
HINDI_CHECK = "\u091c\u093e\u0901\u091a \u0915\u0930\u0947\u0902"
HINDI_NEXT = "\u0905\u0917\u0932\u093e"


def problem_in(what, text):
    """The one problem Orca said: the two numbers and the sign word."""
    found = PROBLEM.findall(text)
    if len(found) != 1:
        fail("%s: Orca said %d problems, not one: %r" % (what, len(found), found))
    first, sign, second = found[0]
    return int(first), sign, int(second)


def answer_to(first, sign, second):
    return {"plus": first + second, "minus": first - second, "times": first * second}[sign]


def new_problem(what, keys, expect=(), click=None):
    """Presses the keys and returns the new problem, which Orca must say exactly once."""
    return problem_in(what, step(what, keys, expect=[PROBLEM.pattern, *expect], click=click))


def option_named(name):
    """The middle of the option button of that name on the screen, found as a screen reader
    finds it, for the mouse to click."""
    app = application()
    found = [
        node
        for node in (descendants(app) if app is not None else [])
        if node.getRole() == pyatspi.ROLE_RADIO_BUTTON and node.name == name
    ]
    if len(found) != 1:
        fail("%d option buttons are named %r" % (len(found), name))
    extents = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


# What Orca says after a Check, by language: the verdict, the correct answer and the marks.
ENGLISH = {
    "right": "Right", "wrong": "Wrong", "answer": "Answer", "minus": "minus",
    "marks": "Marks Obtained: {right} right out of {checked}, {percent} percent",
}
HINDI_WORDS = {
    "right": "\u0938\u0939\u0940", "wrong": "\u0917\u0932\u0924",
    "answer": "\u0909\u0924\u094d\u0924\u0930", "minus": "\u090b\u0923",
    "marks": "\u092a\u094d\u0930\u093e\u092a\u094d\u0924 \u0905\u0902\u0915: {checked} "
             "\u092e\u0947\u0902 \u0938\u0947 {right} \u0938\u0939\u0940, {percent} "
             "\u092a\u094d\u0930\u0924\u093f\u0936\u0924",
}


def check(what, keys, words, right, answer, marks, button):
    """Presses the keys that check the answer; Orca must say the verdict, the correct answer
    and the marks (right answers, answers checked and the percentage as it is said, "50" for
    50.00), each once, and where the focus went."""
    verdict = words["right"] if right else words["wrong"]
    spoken_answer = str(answer) if answer >= 0 else "%s %d" % (words["minus"], -answer)
    right_count, checked, percent = marks
    told = [r"(^|\s)%s\." % re.escape(verdict),
            r"%s %s\." % (re.escape(words["answer"]), re.escape(spoken_answer)),
            re.escape(words["marks"].format(right=right_count, checked=checked, percent=percent))]
    absent = [r"(^|\s)%s\." % re.escape(words["wrong"] if right else words["right"])]
    step(what, keys, expect=[button], once=told, absent=absent)


def play():
    window = None
    deadline = time.monotonic() + 30
    while not window and time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Project1"],
                               capture_output=True, text=True, timeout=20)
        window = found.stdout.split()[-1] if found.stdout.split() else None
        time.sleep(0.2)
    if not window:
        fail("the window did not appear")

    # English: a new problem from a digit count, a right answer, Next, a wrong answer.
    step("the window opens", [], expect=[r"English", r"selected radio button"])
    step("Tab to the operations", ["Tab"], expect=[r"(^|\s)\+(\s|$)", r"add"])
    step("Tab to the digits of the first number", ["Tab"],
         expect=[r"Digits of the first number scroll bar 1"])
    problem = new_problem("Up: two digits in the first number, a new problem", ["Up"],
                          expect=[r"Your answer text"])
    right = answer_to(*problem)
    step("type the right answer %d" % right, typed(str(right)))
    check("Alt+C checks", ["alt+c"], ENGLISH, True, right, (1, 1, "100"), r"Next push button")
    problem = new_problem("Alt+N: the next problem", ["alt+n"], expect=[r"Your answer text"])
    # Skipping a problem from the answer box: the focus stays, the problem is told all the same.
    problem = new_problem("Alt+N again, from the answer box: the next problem", ["alt+n"])
    wrong = answer_to(*problem) + 1
    step("type a wrong answer, %d" % wrong, typed(str(wrong)))
    check("Alt+C checks", ["alt+c"], ENGLISH, False, answer_to(*problem), (1, 2, "50"),
          r"Next push button")

    # Another operation, by arrow key: the same numbers, now to be subtracted.
    step("Shift+Tab to the correct answer", ["shift+Tab"], expect=[r"Correct answer read only text"])
    step("Shift+Tab to the digits of the second number", ["shift+Tab"],
         expect=[r"Digits of the second number scroll bar"])
    step("Shift+Tab to the digits of the first number", ["shift+Tab"],
         expect=[r"Digits of the first number scroll bar"])
    step("Shift+Tab to the operations", ["shift+Tab"], expect=[r"add"])
    # The arrow key leaves the focus where the choice puts it, in the answer box, which tells
    # the problem, as after a click.
    subtracted = new_problem("Right chooses subtraction", ["Right"], expect=[r"Your answer text"])
    if subtracted != (problem[0], "minus", problem[2]):
        fail("the problem after choosing subtraction is %r, not %r minus %r"
             % (subtracted, problem[0], problem[2]))
    # And by mouse, with the focus already in the answer box: the problem is told once more, as
    # a notification.
    problem = new_problem("a click on X chooses multiplication", [], click=option_named("X"))
    if problem != (subtracted[0], "times", subtracted[2]):
        fail("the problem after choosing multiplication is %r" % (problem,))

    # Hindi: the same numbers; the buttons have no access keys there, so Tab and Space.
    step("Shift+Tab to the digits of the second number", ["shift+Tab"],
         expect=[r"Digits of the second number scroll bar"])
    step("Shift+Tab to the digits of the first number", ["shift+Tab"],
         expect=[r"Digits of the first number scroll bar"])
    step("Shift+Tab to the operations", ["shift+Tab"], expect=[r"multiply"])
    step("Shift+Tab to the languages", ["shift+Tab"], expect=[r"English"])
    step("Right chooses Hindi", ["Right"], expect=[HINDI], absent=[PROBLEM.pattern])
    step("Tab to the operations", ["Tab"], expect=[r"multiply"])
    step("Tab to the digits of the first number", ["Tab"],
         expect=[r"Digits of the first number scroll bar"])
    step("Tab to the digits of the second number", ["Tab"],
         expect=[r"Digits of the second number scroll bar"])
    if new_problem("Tab into the answer box", ["Tab"], expect=[r"Your answer text"]) != problem:
        fail("the answer box tells another problem after the change of language")
    wrong = answer_to(*problem) + 1
    step("type a wrong answer, %d" % wrong, typed(str(wrong)))
    step("Tab to Check", ["Tab"], expect=[HINDI_CHECK])
    check("Space checks", ["space"], HINDI_WORDS, False, answer_to(*problem), (1, 3, "33.33"),
          HINDI_NEXT)
    problem = new_problem("Space on Next: the next problem", ["space"],
                          expect=[r"Your answer text"])
    right = answer_to(*problem)
    step("type the right answer %d" % right, typed(str(right)))
    step("Tab to Check", ["Tab"], expect=[HINDI_CHECK])
    check("Space checks", ["space"], HINDI_WORDS, True, right, (2, 4, "50"), HINDI_NEXT)
    print("PASS")


if __name__ == "__main__":
    main()
