#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one game of Orlimo by ear with Orca, in one of its languages, as a child who cannot see
the screen would: every key is pressed on the X server (XTest, through xdotool), and everything
learned about the drill comes from what Orca said, read from the file that the speech
synthesizer writes to, one utterance a line with the language and voice it was to be spoken in.
The game records its answers; where the record cannot keep them, the child hears so once. Then a
second start plays the practice of facts: a wrong answer and its correction; and a third picks a
name from a class list, in the language's own words and script, and records under it.
The window is asked over AT-SPI only to aim one mouse click and to write down, for the
transcript, what the screen shows.

Usage: hear_orlimo.py ORLIMO SPOKEN ORCA_PID WORK LANGUAGE VOICE [TRANSCRIPT]"""

import os
import re
import subprocess
import sys
import time

import pyatspi

from orlimo_tree import application, descendants

orlimo, spoken_file, orca_pid, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
language_name, voice_setup = sys.argv[5], sys.argv[6]
transcript_file = sys.argv[7] if len(sys.argv) > 7 else ""


class Words:
    """What the window says in one language, written out here as a speaker of it reads the
    spoken-word tables, not taken from the program."""

    def __init__(self, code, option, signs, answer_box, correct_box, digits, check, next_button,
                 right, wrong, answer, marks, negative, not_saved, type_answer):
        self.code, self.option, self.signs = code, option, signs
        self.answer_box, self.correct_box, self.digits = answer_box, correct_box, digits
        self.check, self.next, self.right, self.wrong = check, next_button, right, wrong
        self.answer, self.marks, self.negative = answer, marks, negative
        self.not_saved = not_saved
        self.type_answer = type_answer  # in practice, after a wrong answer
        self.problem = re.compile(r"(\d+) (%s) (\d+)" % "|".join(map(re.escape, signs)))


LANGUAGES = {
    "english": Words("en", "English", ["plus", "minus", "times", "divided by"], "Your answer",
                     "Correct answer", ["Digits of the first number", "Digits of the second number"],
                     "Check", "Next", "Right", "Wrong", "Answer",
                     "Marks Obtained, {right} right out of {checked}, {percent} percent", "minus",
                     "Your answers are not being saved. Tell your teacher.", "Type {answer}"),
    "hindi": Words("hi", "हिन्दी", ["जमा", "घटा", "गुणा", "भाग"], "तुम्हारा उत्तर", "सही उत्तर",
                   ["पहली संख्या के अंक", "दूसरी संख्या के अंक"], "जाँच करें", "अगला", "सही",
                   "गलत", "उत्तर", "प्राप्त अंक, {checked} में से {right} सही, {percent} प्रतिशत",
                   "ऋण", "तुम्हारे उत्तर सहेजे नहीं जा रहे हैं. अपने शिक्षक को बताओ.",
                   "{answer} लिखो"),
    "marathi": Words("mr", "मराठी", ["अधिक", "वजा", "गुणिले", "भागिले"], "तुझे उत्तर",
                     "बरोबर उत्तर", ["पहिल्या संख्येचे अंक", "दुसऱ्या संख्येचे अंक"], "जाँच करें",
                     "अगला", "बरोबर", "गलत", "उत्तर",
                     "प्राप्त अंक, {checked} पैकी {right} बरोबर, {percent} टक्के", "ऋण",
                     "तुझी उत्तरे जतन होत नाहीत. तुझ्या शिक्षकांना सांग.", "{answer} लिही"),
    "gujarati": Words("gu", "ગુજરાતી", ["વત્તા", "ઓછા", "ગુણ્યા", "ભાગ્યા"], "તારો ઉત્તર",
                      "સાચો ઉત્તર", ["પહેલી સંખ્યાના અંક", "બીજી સંખ્યાના અંક"], "જાઁચ કરેં",
                      "અગલા", "સાચું", "ગલત", "ઉત્તર",
                      "પ્રાપ્ત અંક, {checked} માંથી {right} સાચા, {percent} ટકા", "ઋણ",
                      "તારા ઉત્તરો સાચવાતા નથી. તારા શિક્ષકને કહે.", "{answer} લખ"),
    "gurmukhi": Words("pa", "ਗੁਰਮੁਖੀ", ["ਜਮ੍ਹਾਂ", "ਘਟਾਓ", "ਗੁਣਾ", "ਭਾਗ"], "ਤੁਹਾਡਾ ਉੱਤਰ",
                      "ਸਹੀ ਉੱਤਰ", ["ਪਹਿਲੀ ਸੰਖਿਆ ਦੇ ਅੰਕ", "ਦੂਜੀ ਸੰਖਿਆ ਦੇ ਅੰਕ"], "ਜਾਂਚ ਕਰੋ",
                      "ਅਗਲਾ", "ਸਹੀ", "ਗਲਤ", "ਉੱਤਰ",
                      "ਮਿਲੇ ਨੰਬਰ, {checked} ਵਿੱਚੋਂ {right} ਸਹੀ, {percent} ਪ੍ਰਤੀਸ਼ਤ", "ਰਿਣ",
                      "ਤੁਹਾਡੇ ਉੱਤਰ ਸੰਭਾਲੇ ਨਹੀਂ ਜਾ ਰਹੇ. ਆਪਣੇ ਅਧਿਆਪਕ ਨੂੰ ਦੱਸੋ.", "{answer} ਲਿਖੋ"),
}
# The class list's words, as a speaker reads them, and a child's name in the language's own
# script: the list's heading, read as its name, and its last entry, for a teacher's try.
ROSTER_WORDS = {
    "english": ("Choose your name", "Not recorded", "Ravi Kumar"),
    "hindi": ("अपना नाम चुनो", "दर्ज नहीं होगा", "अमित"),
    "marathi": ("तुझे नाव निवड", "नोंद होणार नाही", "मीरा"),
    "gujarati": ("તારું નામ પસંદ કર", "નોંધાશે નહીં", "મીરા"),
    "gurmukhi": ("ਆਪਣਾ ਨਾਮ ਚੁਣੋ", "ਦਰਜ ਨਹੀਂ ਹੋਵੇਗਾ", "ਗੁਰਪ੍ਰੀਤ"),
}
ORDER = list(LANGUAGES)  # the order of the language options
SIGNS = ["+", "-", "X", "÷"]  # what the operation options show, in the same order as the words
english, words = LANGUAGES["english"], LANGUAGES[language_name]

# Every game records, as a lab's does, into a folder of its own. The English game's record
# cannot be written from the start; the Marathi, Gujarati and Punjabi games lose theirs at their
# second Check; the Hindi game, which docs/hindi-game.md writes down, keeps every answer.
records = os.path.join(work, "records")
record_lost = {"english": "at the start", "hindi": None}.get(language_name, "at a Check")

# The program's own English words: none of them may be heard in an Indian-language window.
ENGLISH_WORDS = ["Right", "Wrong", "Answer", "Marks", "Obtained", "out of", "percent", "minus",
                 "plus", "times", "divided", "Your", "Correct", "Digits", "number", "Check",
                 "Next", "Exit", "Add", "Subtract", "Multiply", "Divide", "English", "answers",
                 "not", "being", "saved", "Tell", "teacher", "Type"]
OWN_WORDS = re.compile(r"\b(%s)\b" % "|".join(ENGLISH_WORDS), re.IGNORECASE)


def punctuation_names():
    """The names speech-dispatcher's English symbol table gives punctuation and signs (not
    spaces and line ends), the names it says in every language that has no table of its own."""
    names = set()
    table = "/usr/share/speech-dispatcher/locale/en/symbols.dic"
    with open(table, encoding="utf-8-sig") as symbols:
        section = None
        for line in symbols:
            line = line.rstrip("\n")
            if line.endswith(":") and "\t" not in line:
                section = line[:-1]
                continue
            if section != "symbols" or not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 2 or not fields[1]:
                continue
            symbol = fields[0].replace("\\", "", 1) if fields[0].startswith("\\") else fields[0]
            if symbol.strip() == "" or symbol in ("0", "t", "n", "f", "r"):
                continue  # spaces and control characters, written "\t" and the like
            if len(symbol) == 1 and symbol.isalnum():
                continue
            names.add(fields[1])
    return names


PUNCTUATION = punctuation_names()
if not {"colon", "percent", "plus", "slash"} <= PUNCTUATION:
    print("FAIL: speech-dispatcher's symbol table names no colon, percent, plus or slash",
          file=sys.stderr)
    sys.exit(1)


def named_signs(english_window):
    """The names as one pattern; in the English window some of them ("plus", "percent") are
    the program's own words as well."""
    return re.compile(r"\b(%s)\b" % "|".join(
        re.escape(name) for name in sorted(PUNCTUATION, key=len, reverse=True)
        if not (english_window and OWN_WORDS.fullmatch(name))))


NAMED_SIGNS = {True: named_signs(True), False: named_signs(False)}
# Orca's own words for the kinds of controls, which share a word with a sign's name ("bar").
ROLE_NAMES = re.compile(r"\bscroll bar\b")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Utterance:
    def __init__(self, line):
        fields = line.split("\t", 2)
        if len(fields) != 3:
            fields = ["", "", line]
        self.language, self.voice, self.text = fields
        self.text = self.text.strip()

    def __str__(self):
        return "[%s %s] %s" % (self.language, self.voice, self.text)


class Ear:
    """What Orca said, utterance by utterance (one line of the file each)."""

    def __init__(self, path):
        self.path = path
        self.heard = 0  # utterances taken so far

    def utterances(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            text = spoken.read()
        # Only whole lines: the synthesizer may be writing the last one.
        return [Utterance(line) for line in text.split("\n")[:-1]]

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
            satisfied = until is None or until(" ".join(u.text for u in new))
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
transcript = []  # (what the child does, what Orca said, what the screen shows)
indian_window = False  # whether the window has changed to an Indian language


def step(what, keys, expect=(), once=(), absent=(), seconds=10.0, click=None):
    """Presses the keys (or clicks at the point given), listens, and checks what was heard:
    every pattern of expect and of once is heard, those of once exactly once, none of absent,
    no sign named, and, once the window speaks an Indian language, no English word of the
    program's own. Returns the utterances."""
    if keys:
        xdotool("key", "--delay", "120", *keys)
    if click:
        xdotool("mousemove", "--sync", str(click[0]), str(click[1]))
        xdotool("click", "1")

    def complete(text):
        return all(re.search(pattern, text) for pattern in (*expect, *once))

    heard = ear.listen(complete, seconds)
    text = " ".join(u.text for u in heard)
    print("%s:" % what)
    for utterance in heard:
        print("    > %s" % utterance)
    transcript.append((what, heard, screen()))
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
    named = NAMED_SIGNS[not indian_window].search(ROLE_NAMES.sub("", text))
    if named:
        fail("%s: Orca named a sign: %r" % (what, named.group(0)))
    if indian_window:
        english_word = OWN_WORDS.search(text)
        if english_word:
            fail("%s: Orca said the program's English word %r" % (what, english_word.group(0)))
    if voice_setup == "teacher":
        other = [u for u in heard if u.language != words.code]
        if other:
            fail("%s: not in the teacher's voice (%s): %s" % (what, words.code, other[0]))
    return heard


def said(heard):
    return " ".join(u.text for u in heard)


def problem_in(what, heard, language, clicked=False):
    """The one problem Orca said: the two numbers and the sign's index."""
    found = language.problem.findall(said(heard))
    # A click puts the focus on the option as the button goes down, and the handler puts it back
    # in the answer box. Orca reports that return only when it took in the focus on the option
    # first (on a slow machine, now and then): it then says the box with the problem it
    # describes, before the notification tells the problem again. Only that pair counts as one.
    if (clicked and len(found) == 2 and found[0] == found[1]
            and any(u.text.startswith(language.answer_box) for u in heard)):
        found = found[:1]
    if len(found) != 1:
        fail("%s: Orca said %d problems, not one: %r" % (what, len(found), found))
    first, sign, second = found[0]
    return int(first), language.signs.index(sign), int(second)


def new_problem(what, keys, expect=(), click=None, language=None, seconds=10.0):
    """Presses the keys and returns the new problem, which Orca must say exactly once."""
    language = language or words
    heard = step(what, keys, expect=[language.problem.pattern, *expect], click=click,
                 seconds=seconds)
    return problem_in(what, heard, language, clicked=click is not None)


def answer_to(first, sign, second):
    return [first + second, first - second, first * second][sign]


def typed(what, number):
    """Types the number digit by digit; Orca must echo each digit as its key is pressed."""
    digits = list(str(number))
    heard = step(what, digits, expect=[r"^%s$" % r"\s+".join(digits)])
    echoed = [u.text for u in heard]
    if echoed != digits:
        fail("%s: Orca echoed %r for the keys %r" % (what, echoed, digits))


def check(what, keys, right, answer, marks, not_saved=False):
    """Presses the keys that check the answer: the focus goes to Next, which tells the verdict,
    the correct answer and the marks (right answers, answers checked and the percentage as it
    is said, "50" for 50.00), each once; and, where the record could not keep the answer, that
    the answers are not being saved, once, after them."""
    verdict = words.right if right else words.wrong
    spoken_answer = str(answer) if answer >= 0 else "%s %d" % (words.negative, -answer)
    right_count, checked, percent = marks
    told = [r"(^|\s)%s\." % re.escape(verdict),
            r"%s %s\." % (re.escape(words.answer), re.escape(spoken_answer)),
            re.escape(words.marks.format(right=right_count, checked=checked, percent=percent))]
    absent = [r"(^|\s)%s\." % re.escape(words.wrong if right else words.right)]
    if not_saved:
        told.append(re.escape(words.not_saved))
    step(what, keys, expect=[re.escape(words.next)], once=told, absent=absent)
    # Where Am I on the focused Next button tells them again.
    step("Where Am I (keypad Enter)", ["KP_Enter"], expect=[re.escape(words.next)],
         once=[re.escape(words.marks.format(right=right_count, checked=checked,
                                            percent=percent))])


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


marks_counts = [0, 0]  # right answers, answers checked: the marks line the screen shows


def screen():
    """What the window shows, as far as the accessibility tree tells it: the language and the
    operation chosen, the sum, the answer boxes, the wrong mark and the marks line (drawn from
    the counts, as the label's own text is not on the bus), and where the focus is."""
    try:
        app = application()
        nodes = list(descendants(app)) if app is not None else []

        def showing(node):
            return node.getState().contains(pyatspi.STATE_SHOWING)

        radios = [node for node in nodes if node.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        chosen = [index for index, node in enumerate(radios)
                  if node.getState().contains(pyatspi.STATE_CHECKED)]
        language = radios[chosen[0]].name if chosen else "?"
        sign = SIGNS[chosen[1] - len(LANGUAGES)] if len(chosen) > 1 else "?"
        numbers = sorted(
            (node for node in nodes if node.getRole() == pyatspi.ROLE_LABEL
             and re.fullmatch(r"\s*\d+", node.name or "")),
            key=lambda node: node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])
        boxes = {}
        for node in nodes:
            if node.getRole() == pyatspi.ROLE_TEXT and node.name in (words.answer_box,
                                                                       words.correct_box,
                                                                       english.answer_box,
                                                                       english.correct_box):
                text = node.queryText()
                boxes["answer" if node.name in (words.answer_box, english.answer_box)
                      else "correct"] = (text.getText(0, text.characterCount).strip(),
                                         showing(node))
        wrong = any(node.getRole() == pyatspi.ROLE_LABEL and showing(node)
                    and node.name in (words.wrong, english.wrong) for node in nodes)
        # A text box has the focus in its viewport, a nameless child.
        focused = [node if node.name else node.parent for node in nodes
                   if node.getState().contains(pyatspi.STATE_FOCUSED)]
        parts = ["%s chosen" % language,
                 "%s %s %s" % (numbers[0].name.strip() if numbers else "?", sign,
                               numbers[1].name.strip() if len(numbers) > 1 else "?"),
                 "answer box: %s" % (boxes.get("answer", ("", False))[0] or "empty")]
        if boxes.get("correct", ("", False))[1]:
            parts.append("correct answer: %s" % boxes["correct"][0])
        if wrong:
            parts.append("red cross and %s" % words.wrong)
        if marks_counts[1]:
            parts.append("marks line: %d / %d = %.2f %%" % (
                marks_counts[0], marks_counts[1], 100.0 * marks_counts[0] / marks_counts[1]))
        if focused:
            parts.append("focus on %s" % (focused[-1].name or focused[-1].getRoleName()))
        return "; ".join(parts)
    except Exception as error:  # the tree may change under us while the program works
        return "(not read: %s)" % error


def write_transcript():
    if not transcript_file:
        return
    with open(transcript_file, "w", encoding="utf-8") as out:
        out.write("| Step | The child does | Orca says | The screen shows |\n")
        out.write("| --- | --- | --- | --- |\n")
        for number, (what, heard, shown) in enumerate(transcript, 1):
            spoken = "<br>".join("%s *(%s, %s)*" % (u.text.replace("|", "\\|"), u.language,
                                                    u.voice) for u in heard if u.text)
            out.write("| %d | %s | %s | %s |\n" % (number, what, spoken or "(nothing)", shown))


def open_in_language(not_saved=False):
    """Waits for the window, which opens in English, its first problem told by the language
    option's description (and, where its record cannot be written from the start, that too),
    and arrows to the game's language: each change is heard in the new language, its name and
    the problem. Returns the problem."""
    global indian_window
    window = None
    deadline = time.monotonic() + 30
    while not window and time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Project1"],
                               capture_output=True, text=True, timeout=20)
        window = found.stdout.split()[-1] if found.stdout.split() else None
        time.sleep(0.2)
    if not window:
        fail("the window did not appear")
    indian_window = False
    problem = new_problem("The window opens", [],
                          expect=[r"English", r"selected radio button",
                                  *([re.escape(english.not_saved)] if not_saved else [])],
                          language=english, seconds=30)
    for index in range(1, ORDER.index(language_name) + 1):
        passing = LANGUAGES[ORDER[index]]
        indian_window = True
        problem = new_problem("Right arrow: the next language, %s" % passing.option, ["Right"],
                              expect=[re.escape(passing.option)], language=passing)
    return problem


def play():
    open_in_language(not_saved=record_lost == "at the start")
    access = language_name == "english"  # only the English captions have access keys

    step("Tab to the operations", ["Tab"],
         expect=[r"(^|\s)%s(\s|\.|$)" % re.escape(words.signs[0]), r"selected radio button"])
    heard = step("Tab to the digits of the first number", ["Tab"],
                 expect=[re.escape(words.digits[0]), r"scroll bar"])
    # The count once, as the value: not again in a description.
    if len(re.findall(r"(^|\s)1(\s|\.|$)", said(heard))) != 1:
        fail("the digit selector said its count %r" % said(heard))
    problem = new_problem("Up: two digits in the first number, a new problem", ["Up"],
                          expect=[re.escape(words.answer_box)])
    right = answer_to(*problem)
    typed("Type the right answer, %d" % right, right)
    if not access:
        step("Tab to Check", ["Tab"], expect=[re.escape(words.check)])
    marks_counts[:] = [1, 1]
    check("Alt+C checks" if access else "Space checks", ["alt+c" if access else "space"], True,
          right, (1, 1, "100"))
    if record_lost == "at a Check":
        # The records' folder goes while the child plays (a teacher tidying, a share lost):
        # the next Check cannot be kept.
        os.rename(records, records + ".gone")
    problem = new_problem("Alt+N: the next problem" if access else "Space on Next: the next problem",
                          ["alt+n" if access else "space"],
                          expect=[re.escape(words.answer_box)])
    if access:
        # Skipping a problem from the answer box: the focus stays, the problem is told anyway.
        problem = new_problem("Alt+N again, from the answer box: the next problem", ["alt+n"])
    wrong = answer_to(*problem) + 1
    typed("Type a wrong answer, %d" % wrong, wrong)
    if not access:
        step("Tab to Check", ["Tab"], expect=[re.escape(words.check)])
    marks_counts[:] = [1, 2]
    check("Alt+C checks" if access else "Space checks", ["alt+c" if access else "space"], False,
          answer_to(*problem), (1, 2, "50"), not_saved=record_lost == "at a Check")

    # The correct answer, read back.
    step("Shift+Tab to the correct answer", ["shift+Tab"],
         expect=[re.escape(words.correct_box), r"(^|\s)%d(\.|\s|$)" % answer_to(*problem)])

    # Another operation, by arrow key: the same numbers, now to be subtracted.
    step("Shift+Tab to the digits of the second number", ["shift+Tab"],
         expect=[re.escape(words.digits[1])])
    step("Shift+Tab to the digits of the first number", ["shift+Tab"],
         expect=[re.escape(words.digits[0])])
    step("Shift+Tab to the operations", ["shift+Tab"], expect=[re.escape(words.signs[0])])
    # The arrow key leaves the focus where the choice puts it, in the answer box, which tells
    # the problem.
    subtracted = new_problem("Right arrow chooses subtraction", ["Right"],
                             expect=[re.escape(words.answer_box)])
    if subtracted != (problem[0], 1, problem[2]):
        fail("the problem after choosing subtraction is %r, not %r minus %r"
             % (subtracted, problem[0], problem[2]))
    # And by mouse, with the focus already in the answer box: the problem is told once more, as
    # a notification.
    multiplied = new_problem("A click on the times option chooses multiplication", [],
                             click=option_named(words.signs[2]))
    if multiplied != (problem[0], 2, problem[2]):
        fail("the problem after choosing multiplication is %r" % (multiplied,))
    # The notice is told once in the whole game, in the language the window spoke then.
    notices = sum(said(heard).count(language.not_saved)
                  for _, heard, _ in transcript for language in LANGUAGES.values())
    if notices != (0 if record_lost is None else 1):
        fail("Orca said %d times that the answers are not being saved" % notices)


def play_practice():
    """The practice of facts (--practice=facts): a wrong answer sends the focus back to the
    emptied answer box, which tells what to type; typing the correct answer sends it on to
    Next, which tells the result; the retype counts for nothing in the marks."""
    problem = open_in_language()
    access = language_name == "english"
    for what, expected in (("the operations", words.signs[0]), ("the digits of the first number",
                                                               words.digits[0]),
                           ("the digits of the second number", words.digits[1])):
        step("Tab to %s" % what, ["Tab"], expect=[re.escape(expected)])
    step("Tab to the answer box", ["Tab"], expect=[re.escape(words.answer_box)])
    right = answer_to(*problem)
    typed("Type a wrong answer, %d" % (right + 1), right + 1)
    if not access:
        step("Tab to Check", ["Tab"], expect=[re.escape(words.check)])
    marks_counts[:] = [0, 1]
    # From Check the focus arrives in the box, which says it as its description; from the box
    # itself (Alt+C) the focus stays there and the notification says it.
    step("Alt+C checks" if access else "Space checks", ["alt+c" if access else "space"],
         expect=[r"notification" if access else re.escape(words.answer_box)],
         once=[r"(^|\s)%s\." % re.escape(words.wrong),
               r"%s %d\." % (re.escape(words.answer), right),
               r"%s\." % re.escape(words.type_answer.format(answer=right))],
         absent=[re.escape(words.marks.format(right=0, checked=1, percent="0"))])
    digits = list(str(right))
    if len(digits) > 1:
        typed("Type the correct answer but its last digit, %s" % "".join(digits[:-1]),
              int("".join(digits[:-1])))
    # The last digit completes it: the focus goes on to Next, which tells the result and the
    # marks of the one answer checked.
    step("Type the last digit of the correct answer, %s" % digits[-1], [digits[-1]],
         expect=[re.escape(words.next)],
         once=[re.escape(words.marks.format(right=0, checked=1, percent="0"))])
    new_problem("Alt+N: the next problem" if access else "Space on Next: the next problem",
                ["alt+n" if access else "space"], expect=[re.escape(words.answer_box)])


def play_roster():
    """A class list (--roster) in the game's language (--language): the list is heard by its
    heading, each name as the arrow keys reach it, in its script, and "Not recorded" last; Enter
    picks a name, which is heard with the first problem; the record keeps the name."""
    global indian_window
    choose, not_recorded, name = ROSTER_WORDS[language_name]
    indian_window = language_name != "english"
    step("The class list opens", [], expect=[re.escape(choose), r"Asha Rao"], seconds=30)
    step("Down: the next name", ["Down"], expect=[re.escape(name)], absent=[r"Asha Rao"])
    step("Down: the last entry", ["Down"], expect=[re.escape(not_recorded)])
    step("Up: back to the name", ["Up"], expect=[re.escape(name)])
    problem = new_problem("Enter picks the name", ["Return"], expect=[re.escape(name)],
                          seconds=15)
    right = answer_to(*problem)
    typed("Type the right answer, %d" % right, right)
    access = language_name == "english"
    if not access:
        step("Tab to Check", ["Tab"], expect=[re.escape(words.check)])
    marks_counts[:] = [1, 1]
    check("Alt+C checks" if access else "Space checks", ["alt+c" if access else "space"], True,
          right, (1, 1, "100"))
    kept = os.listdir(roster_records)
    if len(kept) != 1:
        fail("the class list's game kept %r, not one record" % kept)
    with open(os.path.join(roster_records, kept[0]), encoding="utf-8") as record:
        lines = record.read().splitlines()
    if len(lines) != 2 or not lines[0].endswith(",learner") or not lines[1].endswith(
            ',"%s"' % name):
        fail("the class list's record is %r" % lines)


roster_records = os.path.join(work, "roster-records")


def run_program(arguments, log_name, game):
    with open(os.path.join(work, log_name), "w") as log:
        program = subprocess.Popen([orlimo, *arguments], stdout=log, stderr=subprocess.STDOUT)
    try:
        game()
    finally:
        program.kill()
        program.wait(timeout=20)


def main():
    # Orca greets once it is listening to the desktop.
    ear.listen(lambda text: "Screen reader on" in text, seconds=60)
    if "Screen reader on" not in " ".join(u.text for u in ear.utterances()):
        fail("Orca did not start")
    if record_lost != "at the start":
        os.mkdir(records)
    try:
        run_program(["--record=" + os.path.join(records, "%u.csv")], "orlimo.out", play)
        # A second start, without a record, plays the practice of facts.
        marks_counts[:] = [0, 0]
        run_program(["--practice=facts"], "orlimo-practice.out", play_practice)
        # A third, for a login a class shares: the learner picks a name from a class list.
        marks_counts[:] = [0, 0]
        os.mkdir(roster_records)
        roster = os.path.join(work, "4b.txt")
        with open(roster, "w", encoding="utf-8") as out:
            out.write("# Class 4 B\nAsha Rao\n%s\n" % ROSTER_WORDS[language_name][2])
        run_program(["--roster=" + roster, "--language=" + words.code,
                     "--record=" + os.path.join(roster_records, "%l.csv")],
                    "orlimo-roster.out", play_roster)
        print("PASS")
    finally:
        write_transcript()


if __name__ == "__main__":
    main()
