#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Seeded monkey input for the real window on an X server with a window manager (started by
scripts/monkey): random clicks on controls and anywhere in the window, keys, typed text in
several scripts, pastes of odd clipboards, resizes, moves, minimise and restore, rapid
Check/Next, and now and then a close. The actions follow from the seed alone, so a run can be
replayed with the same seed.

It fails on a sanitizer report, on the program ending other than by its own Exit or close, on
a window that answers no ping for more than 2 seconds, and on a state with no enabled way to go
on (neither Next nor Check with the answer box enabled). It prints every action and ends with a
summary."""

import argparse
import collections
import glob
import os
import random
import subprocess
import sys
import time

import pyatspi
from Xlib import X, display, error, protocol

PING_LIMIT = 2.0
STATE_CHECK_EVERY = 15
MIXED_SCRIPTS = [
    "42", "-7", " 12 ", "\u0967\u0968\u0969", "\u0ae7\u0ae8", "\u0a67\u0a68", "\u0663\u0664",
    "\u200b5\u200f", "e\u0301\u0301", "\U0001F600\U0001F468\u200d\U0001F469",
    "\ue000\uf8ff", "\u202e123", "nan", "1e400", "\u0939\u093f\u0928\u094d\u0926\u0940",
    "\ufeff9", "\u00f7X+-",
]
KEYS = (["%d" % digit for digit in range(10)] + list("abcdefghijklmnopqrstuvwxyz") +
        ["Tab", "shift+Tab", "Return", "KP_Enter", "Escape", "Up", "Down", "Left", "Right",
         "BackSpace", "Delete", "Home", "End", "space", "ctrl+a", "ctrl+z", "ctrl+y",
         "ctrl+v", "shift+Insert", "F10", "alt+c", "alt+n", "alt+e", "alt+f", "Menu"])


def log(line):
    print(line, flush=True)


class Failure(Exception):
    pass


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.display = display.Display()
        self.root = self.display.screen().root
        self.screen_width = self.display.screen().width_in_pixels
        self.screen_height = self.display.screen().height_in_pixels
        # The program answers a ping on the root window, to those who listen for its structure.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.atom_ping = self.display.intern_atom("_NET_WM_PING")
        self.atom_pid = self.display.intern_atom("_NET_WM_PID")
        self.atom_close = self.display.intern_atom("_NET_CLOSE_WINDOW")
        self.process = None
        self.window = None
        self.targets = []
        self.counts = collections.Counter()
        self.restarts = 0
        self.pings = 0
        self.slowest_ping = 0.0
        self.peak_kib = 0
        self.clipboard_owner = None
        self.runs = 0

    # The program.
    def start(self):
        self.runs += 1
        output = open(os.path.join(self.args.logs, "orlimo-%d.log" % self.runs), "wb")
        self.process = subprocess.Popen([self.args.program], stdout=output,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 60
        self.window = None
        while self.window is None:
            if self.process.poll() is not None:
                raise Failure("the program ended with %s while starting" %
                              self.process.returncode)
            if time.monotonic() > deadline:
                raise Failure("no window within 60 s of starting")
            self.window = self.find_window(self.root, 0)
            time.sleep(0.1)
        self.run(["xdotool", "windowactivate", "--sync", str(self.window.id)], check=False)
        self.targets = []
        log("   started pid %d, window 0x%x" % (self.process.pid, self.window.id))

    def find_window(self, parent, depth):
        try:
            children = parent.query_tree().children
        except Exception:
            return None
        for child in children:
            try:
                pid = child.get_full_property(self.atom_pid, X.AnyPropertyType)
                if (pid is not None and pid.value[0] == self.process.pid and
                        child.get_wm_name() == "Project1"):
                    return child
            except Exception:
                continue
            if depth < 2:
                found = self.find_window(child, depth + 1)
                if found is not None:
                    return found
        return None

    def ended(self):
        """Whether the program ended by itself; fails unless it ended normally."""
        code = self.process.poll()
        if code is None:
            return False
        if code != 0:
            raise Failure("the program ended with exit status %s" % code)
        return True

    def check_reports(self):
        reports = glob.glob(os.path.join(self.args.logs, "sanitizer*"))
        if reports:
            for report in reports:
                with open(report, errors="replace") as text:
                    sys.stderr.write(text.read())
            raise Failure("sanitizer report: " + ", ".join(reports))

    def note_memory(self):
        try:
            with open("/proc/%d/status" % self.process.pid) as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        self.peak_kib = max(self.peak_kib, int(line.split()[1]))
        except OSError:
            pass

    # Pings: the window manager's liveness check, answered by the program's event loop.
    def ping(self):
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
        event = protocol.event.ClientMessage(
            window=self.window, client_type=self.atom_protocols,
            data=(32, [self.atom_ping, stamp, self.window.id, 0, 0]))
        self.window.send_event(event, event_mask=0)
        self.display.flush()
        sent = time.monotonic()
        while time.monotonic() - sent < PING_LIMIT:
            while self.display.pending_events():
                reply = self.display.next_event()
                if (reply.type == X.ClientMessage and reply.client_type == self.atom_protocols
                        and reply.data[1][0] == self.atom_ping and reply.data[1][1] == stamp):
                    latency = time.monotonic() - sent
                    self.pings += 1
                    self.slowest_ping = max(self.slowest_ping, latency)
                    return
            if self.process.poll() is not None:
                return
            time.sleep(0.002)
        raise Failure("the window answered no ping for %.1f s" % PING_LIMIT)

    # What assistive technology sees: the controls to click and the way on.
    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def controls(self):
        app = self.application()
        found = []

        def walk(node, depth):
            if depth > 12:
                return
            for index in range(node.childCount):
                child = node.getChildAtIndex(index)
                if child is not None:
                    found.append(child)
                    walk(child, depth + 1)

        if app is not None:
            walk(app, 0)
        return found

    def refresh_targets(self):
        self.targets = []
        for control in self.controls():
            try:
                states = control.getState()
                if not states.contains(pyatspi.STATE_SHOWING):
                    continue
                extents = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                # Only what can be clicked on the screen.
                on_screen = (extents.x >= 0 and extents.y >= 0 and
                             extents.x + extents.width <= self.screen_width and
                             extents.y + extents.height <= self.screen_height)
                if extents.width > 0 and extents.height > 0 and on_screen:
                    self.targets.append((control.name, control.getRoleName(), extents.x,
                                         extents.y, extents.width, extents.height))
            except Exception:
                continue

    def check_way_on(self):
        deadline = time.monotonic() + 5
        while True:
            buttons, boxes = [], []
            for control in self.controls():
                try:
                    role = control.getRole()
                    states = control.getState()
                except Exception:
                    continue
                usable = (states.contains(pyatspi.STATE_ENABLED) and
                          states.contains(pyatspi.STATE_SHOWING))
                if role == pyatspi.ROLE_PUSH_BUTTON:
                    buttons.append(usable)
                elif states.contains(pyatspi.STATE_EDITABLE):
                    boxes.append(usable)
            # Check, Next and Exit in that order; the answer box is the editable one.
            if len(buttons) >= 2 and (buttons[1] or (buttons[0] and any(boxes))):
                return
            if self.process.poll() is not None:
                return  # ended meanwhile: the main loop tells how
            if time.monotonic() > deadline:
                raise Failure("no enabled way to go on: buttons %s, answer box %s" %
                              (buttons, boxes))
            time.sleep(0.2)

    # Input.
    def run(self, command, check=True, data=None):
        result = subprocess.run(command, input=data, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=20)
        if check and result.returncode != 0:
            log("   (%s gave %d)" % (" ".join(command[:4]), result.returncode))

    def window_origin(self):
        geometry = self.window.get_geometry()
        origin = self.window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def click_at(self, x, y, times=1):
        self.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(times),
                  "--delay", "10", "1"])

    def set_clipboard(self, kind):
        if kind == "megabytes":
            data = ("9 " * self.rng.randint(1, 3 << 20)).encode()
            target = "UTF8_STRING"
        elif kind == "mixed scripts":
            data = "".join(self.rng.choice(MIXED_SCRIPTS) for _ in range(50)).encode()
            target = "UTF8_STRING"
        elif kind == "bad UTF-8":
            data = b"12\xff\xfe\xc3(\xa0\xa1\xed\xa0\x80" + bytes(self.rng.randrange(256)
                                                                  for _ in range(200))
            target = "UTF8_STRING"
        elif kind == "HTML only":
            data = b"<b>42</b><script>x</script>" * self.rng.randint(1, 1000)
            target = "text/html"
        elif kind == "controls and NULs":
            data = b"1\x002\x01\x1b[2J3\r\n4\t"
            target = "UTF8_STRING"
        else:
            data = b""
            target = "UTF8_STRING"
        self.drop_clipboard()
        self.clipboard_owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.clipboard_owner.stdin.write(data)
        self.clipboard_owner.stdin.close()
        time.sleep(0.1)
        return len(data), target

    def drop_clipboard(self):
        if self.clipboard_owner is not None:
            if self.clipboard_owner.poll() is None:
                self.clipboard_owner.terminate()
            self.clipboard_owner.wait(timeout=10)
            self.clipboard_owner = None

    def close(self):
        """Asks the window manager to close the window, as its title bar's button does, and
        waits for the program to end."""
        self.run(["xdotool", "key", "Escape"], check=False)  # a menu open would stay open
        event = protocol.event.ClientMessage(
            window=self.window, client_type=self.atom_close, data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.display.flush()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("the window did not close within 20 s of the window manager's close")
        if self.process.returncode != 0:
            raise Failure("closing ended with exit status %s" % self.process.returncode)

    def restore(self):
        self.run(["xdotool", "windowactivate", "--sync", str(self.window.id)], check=False)
        deadline = time.monotonic() + 3
        while self.window.get_attributes().map_state != X.IsViewable:
            if time.monotonic() > deadline:
                self.run(["xdotool", "windowmap", "--sync", str(self.window.id)], check=False)
                break
            time.sleep(0.05)

    def act(self, number):
        rng = self.rng
        kind = rng.choices(
            ["click control", "click anywhere", "key", "keys", "type", "paste", "resize",
             "move", "minimise and restore", "rapid check and next", "close"],
            weights=[22, 10, 20, 8, 8, 10, 5, 3, 4, 8, 0.4])[0]
        self.counts[kind] += 1
        if kind == "click control":
            if not self.targets:
                self.refresh_targets()
            # Exit ends the program; it is left to the clicks anywhere and the keys.
            choices = [target for target in self.targets if target[0] not in ("Exit", "E&xit")]
            if not choices:
                return "click control: none showing"
            name, role, x, y, width, height = rng.choice(choices)
            times = rng.choice([1, 1, 1, 2, 5])
            self.click_at(x + rng.randrange(width), y + rng.randrange(height), times)
            return "click control %r (%s) x%d" % (name, role, times)
        if kind == "click anywhere":
            left, top, width, height = self.window_origin()
            x, y = left + rng.randrange(max(width, 1)), top + rng.randrange(max(height, 1))
            x = min(max(x, 0), self.screen_width - 1)
            y = min(max(y, 0), self.screen_height - 1)
            self.click_at(x, y)
            return "click anywhere at %d,%d" % (x - left, y - top)
        if kind == "key":
            key = rng.choice(KEYS + ["alt+" + rng.choice("abcdefghijklmnopqrstuvwyz")])
            self.run(["xdotool", "key", "--clearmodifiers", key])
            return "key " + key
        if kind == "keys":
            keys = [rng.choice(KEYS[:36] + ["Tab", "Return", "BackSpace"])
                    for _ in range(rng.randint(2, 30))]
            self.run(["xdotool", "key", "--delay", "5"] + keys)
            return "keys " + " ".join(keys)
        if kind == "type":
            text = "".join(rng.choice(MIXED_SCRIPTS) for _ in range(rng.randint(1, 6)))
            self.run(["xdotool", "type", "--delay", "5", "--", text])
            return "type %r" % text
        if kind == "paste":
            clipboard = rng.choice(["megabytes", "mixed scripts", "bad UTF-8", "HTML only",
                                    "controls and NULs", "empty"])
            size, target = self.set_clipboard(clipboard)
            self.run(["xdotool", "key", "--clearmodifiers", "ctrl+v"])
            return "paste %s (%d bytes as %s)" % (clipboard, size, target)
        if kind == "resize":
            width = rng.choice([1, 40, rng.randint(100, 1600), 32767])
            height = rng.choice([1, 40, rng.randint(100, 1200), 32767])
            self.run(["xdotool", "windowsize", str(self.window.id), str(width), str(height)])
            self.targets = []
            geometry = self.window.get_geometry()
            return "resize to %dx%d: got %dx%d" % (width, height, geometry.width,
                                                   geometry.height)
        if kind == "move":
            x, y = rng.randint(-100, 1000), rng.randint(-100, 800)
            self.run(["xdotool", "windowmove", str(self.window.id), str(x), str(y)])
            self.targets = []
            return "move to %d,%d" % (x, y)
        if kind == "minimise and restore":
            self.run(["xdotool", "windowminimize", "--sync", str(self.window.id)], check=False)
            time.sleep(rng.choice([0.05, 0.3]))
            self.ping()
            self.restore()
            self.targets = []
            return "minimise and restore"
        if kind == "rapid check and next":
            presses = rng.randint(5, 40)
            keys = [rng.choice(["alt+c", "alt+n", "alt+e"]) for _ in range(presses)]
            self.run(["xdotool", "key", "--delay", "1"] + keys)
            return "rapid check and next: " + " ".join(keys)
        # The window manager's close, as from the title bar: the placement is saved.
        self.close()
        return "close from the window manager"

    def main(self):
        log("monkey: seed %d, %g minutes, program %s" % (self.args.seed, self.args.minutes,
                                                         self.args.program))
        self.start()
        end = time.monotonic() + self.args.minutes * 60
        number = 0
        try:
            while time.monotonic() < end:
                number += 1
                try:
                    what = self.act(number)
                    log("%6d %s" % (number, what))
                    self.check_reports()
                    if not self.ended():
                        self.ping()
                    if number % STATE_CHECK_EVERY == 0 and not self.ended():
                        self.restore()
                        self.check_way_on()
                        self.refresh_targets()
                except (error.XError, error.ConnectionClosedError) as failure:
                    # The window went away under a request: the program is ending (Exit was
                    # pressed, say), which the next check tells apart from a crash.
                    try:
                        self.process.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        raise Failure("X error while the program runs: %s" % failure)
                    log("%6d (the window went away during the action)" % number)
                self.check_reports()
                if self.ended():
                    self.restarts += 1
                    log("   the program ended by itself (Exit or close); starting it again")
                    self.start()
                    continue
                self.note_memory()
            # A last close from the title bar, which saves the placement.
            self.restore()
            self.check_way_on()
            self.note_memory()
            self.close()
            self.check_reports()
        except Failure as failure:
            log("FAIL after action %d: %s" % (number, failure))
            log("replay: ./scripts/monkey %g %d" % (self.args.minutes, self.args.seed))
            return 1
        finally:
            self.drop_clipboard()
            if self.process is not None and self.process.poll() is None:
                self.process.kill()
                self.process.wait()
        log("PASS: seed %d, %g minutes, %d actions (%s), %d runs ended by Exit or close and "
            "restarted, %d pings answered, slowest %.0f ms, peak memory %.0f MB, "
            "0 sanitizer reports" % (
                self.args.seed, self.args.minutes, number,
                ", ".join("%s %d" % item for item in sorted(self.counts.items())),
                self.restarts, self.pings, self.slowest_ping * 1000, self.peak_kib / 1024))
        log("replay: ./scripts/monkey %g %d" % (self.args.minutes, self.args.seed))
        return 0


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--minutes", type=float, required=True)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--logs", required=True)
    return parser.parse_args()


if __name__ == "__main__":
    sys.exit(Monkey(arguments()).main())
