#!/usr/bin/env python3
"""What a blind user hears: the program under a real screen reader (Orca), driven by keys.

    heard_by_orca.py PROGRAM            runs the checks below, one after the other, in one session
    heard_by_orca.py PROGRAM KEYS...    sends the keys (one xdotool key list per argument) and prints
                                        what was spoken after each, for finding the phrase of a check

Everything runs on an X display, a D-Bus session and an accessibility bus of its own, with a
scratch home: Xvfb, the accessibility bus launcher, a window manager (without one the program's
window is never activated and Orca hears nothing of it), Orca with its speech written to its
debug log, and the program with the toolkit's accessibility switched on. Each check sends its keys
and waits (up to a time limit, not a fixed time) for Orca to speak its phrase.

Exit status 77 (a skip) when Orca or one of its helpers is not installed, unless CI is set.
TIERWRIGHT_SPEECH_TIMEOUT sets the time limit of a phrase in seconds (30); TIERWRIGHT_KEEP_SCRATCH=1
keeps the scratch folder, with Orca's whole debug log and the output of each process.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# ---- The checks ------------------------------------------------------------------------------
# (what is checked, the keys to send in xdotool's names, a phrase Orca must then speak[, the title
# of the window that must then hold the keyboard]). The checks run in order in one session, each on
# the state the one before left. "ctrl+o" and the like are key chords, several keys in one string
# go in one after the other. A window closed hands the keyboard back a moment after the reader
# has spoken of the window below; a check that closes one names the window the next keys go to.
# The phrases and what Orca says are compared with their runs of blanks and line breaks as one
# blank (Orca speaks a line of a text with its line break, which its log writes on two lines); a
# phrase given as a pattern must be the whole of what Orca said in one go.
# The program runs in a folder of its own holding the rack files of RACK_FILES below.
MAIN_WINDOW = "Kelvane Tierwright Version 1.0"
CHECKS = [
    ("the window is read as it opens", "", "Kelvane Tierwright Version 1.0 frame"),
    ("the Available Items are a list", "", "List with 8 items"),
    ("the Available Items picture with the focus says what it shows", "", "Server drawer: Corsant XP4 166-512"),
    ("Down selects the next item type", "Down", "Storage drawer: SwiftBay Storage Drawer II"),
    ("Up goes back to the first", "Up", "Server drawer: Corsant XP4 166-512"),
    ("File opens on its first entry", "alt+f", "Open"),
    ("and says which menu it is", "", "File menu"),
    ("Escape twice goes back to the window", "Escape Escape", "Server drawer: Corsant XP4 166-512"),
    ("Options says an entry is ticked", "alt+o", "Autoplace check box checked"),
    ("and says which menu it is", "", "Options menu"),
    ("and that one is not", "Down", "Instant Move check box not checked"),
    ("Escape twice goes back to the window", "Escape Escape", "Server drawer: Corsant XP4 166-512"),
    ("Tab goes on to the model arrows", "Tab", "Previous model push button"),
    ("an ID line is read whole as the focus comes back", "Tab Tab C u s t space 4 7 1 1 Tab shift+Tab",
     "Cust 4711 selected"),
    ("the ID lines are read on the first Tab past them too", "Tab Tab", "ID line 3 text"),
    ("Tab goes on past the ID lines to the rack size", "Tab Tab", "No rack"),
    ("the arrows move among the sizes", "Right", "24U rack"),
    ("Help > The Basics is read as it opens", "alt+h b", 'Click once on a graphic in "Available Items"'),
    ("its OK goes back to the window", "Return", "Kelvane Tierwright Version 1.0 frame", MAIN_WINDOW),
    ("Help > About is read as it opens", "alt+h a",
     "About dialog Copyright © 2026 Kelvane Systems Inc. All rights reserved."),
    ("its OK goes back to the window", "Return", "Kelvane Tierwright Version 1.0 frame", MAIN_WINDOW),
    ("Help > Contacting Kelvane is read as it opens", "alt+h c",
     "Contacting Kelvane dialog Kelvane Systems Inc. US and Canada: 1-800-555-0142"),
    ("its OK goes back to the window", "Return", "Kelvane Tierwright Version 1.0 frame", MAIN_WINDOW),
    ("Space chooses the size with the focus and says what that leaves", "space",
     "notification 24U rack chosen. No rack and 44U rack are unavailable until Clear Rack"),
    ("Shift+Tab goes back to the Available Items", "shift+Tab " * 7, "Server drawer: Corsant XP4 166-512"),
    ("Enter says what was added, where, and the totals", "Return",
     "notification Added: Slot 1 of 1: Corsant XP4 166-512, P/N: 40317110. "
     "Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 BTU/hr"),
    ("Right says the next model", "Right", "notification Server drawer: Corsant XP4 200-256"),
    ("a second add goes on top", "Return", "Added: Slot 2 of 2: Corsant XP4 200-256, P/N: 40317210"),
    ("Tab goes on to the rack", "Tab Tab Tab", "Slot 1 of 2: Corsant XP4 166-512, P/N: 40317110"),
    ("Ctrl+Up says where the item went", "ctrl+Up", "Moved up: Slot 2 of 2: Corsant XP4 166-512, P/N: 40317110"),
    ("Delete says what went and what is selected now", "Delete",
     "Deleted from slot 2: Corsant XP4 166-512, P/N: 40317110. Selected: Slot 1 of 1: Corsant XP4 200-256"),
    ("Ctrl+Z says what it undid", "ctrl+z", "notification Undo Delete Corsant XP4 166-512"),
    ("Ctrl+Y says what it redid", "ctrl+y", "notification Redo Delete Corsant XP4 166-512"),
    ("Rack > Report Rack opens the reports", "alt+r r", "Graphical Report frame", "Graphical Report"),
    ("Tab goes to a report's text", "Tab Tab", "Graphical Report read only document"),
    # (a phrase that is the whole line, which the reader spoke with the rest as the focus came)
    ("say-all reads it line by line", "KP_Add", re.compile(r"Kelvane Graphical Report \(Version 1\.0\)")),
    ("flat review reads an item's picture and its caption beside it, the caption once", "KP_8 " + "KP_9 " * 12,
     re.compile(r"Slot 1 of 1 Corsant XP4 200-256, P/N: 40317210")),
    ("OK hands the focus to the next report", "Return", "Message Report frame", "Message Report"),
    ("and to the last", "Return", "Item Report frame", "Item Report"),
    ("whose OK goes back to the window", "Return", "Kelvane Tierwright Version 1.0 frame", MAIN_WINDOW),
    ("File > Save asks for a name", "ctrl+s", "Save File dialog"),
    ("Tab goes to its name box", "Tab", "untitled.rmf selected"),
    ("a finished save says the file", "Return", "notification Saved untitled.rmf"),
    ("File > Open names its dialog", "ctrl+o", "Open File dialog"),
    ("Tab goes to the file list", "Tab", "Files"),
    ("the first Down there is the first file", "Down", "a.rmf"),
    ("the name box holds that file, read whole", "Tab", "racks/a.rmf selected"),
    ("the drive list has a name", "Tab", "Drives combo box"),
    ("a finished open says the file and the rack", "shift+Tab Return",
     "notification Opened a.rmf: 24U rack, 1 item"),
    ("Rack > Clear Rack says so", "alt+r c", "notification Rack cleared"),
]

# The files in the program's folder: name -> contents.
RACK_FILES = {
    "a.rmf": '"Kelvane Tierwright","Version 1","0"\r\n1\r\n24\r\n7,0\r\n',
    "b.rmf": '"Kelvane Tierwright","Version 1","0"\r\n1\r\n44\r\n0,0\r\n',
}

# ---- The session -----------------------------------------------------------------------------
PHRASE_TIMEOUT = float(os.environ.get("TIERWRIGHT_SPEECH_TIMEOUT", "30"))  # seconds
SKIP = 77
# A phrase in Orca's log: after "SPEECH OUTPUT: '" up to the quote that ends a line, or that the
# voice of the phrase follows; a phrase with line breaks goes on over the log's lines.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\[?\{[^\n]*)?$", re.DOTALL | re.MULTILINE)
SETTLE = 1.0  # seconds the keyboard's window and the reader stay as they are once a window has closed
QUIET = 0.5  # seconds the reader stays quiet before the next keys, as a listener waits for the end
ORCA = "/usr/bin/orca"
# Orca runs on the system's Python, where its modules are.
SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]

ORCA_SETTINGS = """{
    "general": {},
    "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "nullnone",
                             "enableSpeech": true, "enableKeyEcho": true}},
    "pronunciations": {}, "keybindings": {}
}
"""

class Failure(Exception):
    pass


def one_line(text):
    """The text with each run of blanks and line breaks as one blank."""
    return " ".join(text.split())


def missing_tools():
    tools = ["Xvfb", "dbus-run-session", "openbox", "xdotool", ORCA, SYSTEM_PYTHON]
    missing = [t for t in tools if not shutil.which(t)]
    if not any(os.access(p, os.X_OK) for p in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher")
    return missing


def patched_orca(folder):
    """A copy of Orca that writes its debug log line by line (so that it can be read while Orca
    runs), under a process name of its own, and that starts beside any other Orca of the same user
    (which the real one refuses, or with --replace kills)."""
    with open(ORCA, encoding="utf-8") as f:
        source = f.read()
    for old, new in [
        ("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)"),
        ("setProcessName('orca')", "setProcessName('orca-under-test')"),
        ("    if otherOrcas():\n", "    if False:\n"),
    ]:
        if old not in source:
            raise Failure(f"{ORCA} is not the Orca this test knows: no {old!r} in it")
        source = source.replace(old, new)
    path = os.path.join(folder, "orca")
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    return path


class Session:
    """The processes of one run, each in a process group of its own, ended in reverse order."""

    def __init__(self, program, scratch):
        self.program = program
        self.scratch = scratch
        self.processes = []
        self.log = os.path.join(scratch, "orca-debug.log")
        home = os.path.join(scratch, "home")
        runtime = os.path.join(scratch, "runtime")
        for d in (home, runtime):
            os.makedirs(d, mode=0o700)
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
        )

    def start(self, name, argv, env=None, cwd=None):
        out = open(os.path.join(self.scratch, name + ".out"), "w")
        p = subprocess.Popen(
            argv, env=env or self.env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT, start_new_session=True
        )
        self.processes.append((name, p))
        return p

    def stop(self):
        for name, p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()
            # The group may hold helpers that outlived their parent (the bus the launcher started).
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass

    def check_running(self):
        for name, p in self.processes:
            if p.poll() is not None:
                raise Failure(f"{name} ended with status {p.returncode}:\n" + self.output_of(name))

    def output_of(self, name):
        try:
            with open(os.path.join(self.scratch, name + ".out"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def wait_for(self, what, condition, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.check_running()
            result = condition()
            if result:
                return result
            time.sleep(0.1)
        raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")

    def start_display(self):
        read, write = os.pipe()
        p = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            env=self.env,
            pass_fds=[write],
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.scratch, "Xvfb.out"), "w"),
            start_new_session=True,
        )
        self.processes.append(("Xvfb", p))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb gave no display number:\n" + self.output_of("Xvfb"))
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.wait_for("the display to take clients", self.display_answers, PHRASE_TIMEOUT)

    def display_answers(self):
        with socket.socket(socket.AF_UNIX) as s:
            try:
                s.connect("/tmp/.X11-unix/X" + self.env["DISPLAY"][1:])
                return True
            except OSError:
                return False

    def speech(self):
        try:
            with open(self.log, errors="replace") as f:
                return [one_line(m.group(1)) for m in SPEECH.finditer(f.read())]
        except FileNotFoundError:
            return []

    def keyboard_window(self):
        """The title of the window that holds the keyboard focus, or None."""
        done = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], env=self.env,
                              capture_output=True, text=True)
        return done.stdout.strip() if done.returncode == 0 else None

    def wait_until_settled(self, what, state, lasting):
        """Waits until state() is true and it and the reader's log have stayed as they are for
        lasting seconds."""
        since = [time.monotonic(), None]

        def settled():
            now = (state(), os.path.getsize(self.log))
            if now != since[1]:
                since[:] = [time.monotonic(), now]
            return bool(now[0]) and time.monotonic() - since[0] >= lasting

        self.wait_for(what, settled, PHRASE_TIMEOUT)

    def wait_for_keyboard(self, title):
        """Waits until the window titled title holds the keyboard, for a moment: a closed window
        hands the keyboard back, and the window manager then activates the window below once more,
        which closes a menu opened before."""
        self.wait_until_settled(f"{title!r} to take the keys", lambda: self.keyboard_window() == title, SETTLE)

    def wait_until_quiet(self):
        self.wait_until_settled("the reader to fall quiet", lambda: True, QUIET)

    def speech_tail(self, lines=25):
        spoken = self.speech()
        return "\n".join("    " + s for s in spoken[-lines:]) or "    (nothing)"

    def launch(self):
        self.start_display()
        launcher = next(p for p in BUS_LAUNCHERS if os.access(p, os.X_OK))
        self.start("at-spi-bus-launcher", [launcher, "--launch-immediately"])
        self.start("openbox", ["openbox", "--sm-disable"])
        prefs = os.path.join(self.scratch, "orca-prefs")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            f.write(ORCA_SETTINGS)
        # No speech server: with one and no sound Orca may fall silent after its first phrases.
        orca_env = dict(self.env, SPEECHD_CMD="/bin/false", SPEECHD_ADDRESS="unix_socket:/nonexistent/s.sock")
        self.start(
            "orca",
            [SYSTEM_PYTHON, patched_orca(self.scratch), "-u", prefs, "--debug-file", self.log],
            env=orca_env,
        )
        self.wait_for("Orca to start", lambda: self.speech(), PHRASE_TIMEOUT)

        folder = os.path.join(self.scratch, "racks")
        os.makedirs(folder)
        for name, text in RACK_FILES.items():
            with open(os.path.join(folder, name), "w", newline="") as f:
                f.write(text)
        program_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.start("program", [self.program], env=program_env, cwd=folder)

    def keys(self, keys):
        for chord in keys.split():
            subprocess.run(["xdotool", "key", "--delay", "50", chord], env=self.env, check=True)
            time.sleep(0.15)


def run_checks(session):
    failures = []
    heard = 0  # the speech up to the phrase of the check before
    for what, keys, phrase, *window in CHECKS:
        # A check without keys hears what followed the check before; one with keys what follows them,
        # sent once the reader has said all it had to say before.
        if keys:
            try:
                session.wait_until_quiet()
            except Failure:
                pass  # a reader that goes on speaking still takes the keys
        start = len(session.speech()) if keys else heard
        wanted = phrase if isinstance(phrase, re.Pattern) else one_line(phrase)
        said = wanted.fullmatch if isinstance(phrase, re.Pattern) else lambda s: wanted in s

        def spoken():
            lines = session.speech()[start:]
            return next((start + i + 1 for i, s in enumerate(lines) if said(s)), None)

        try:
            session.keys(keys)
            heard = session.wait_for(repr(phrase), spoken, PHRASE_TIMEOUT)
            for title in window:
                session.wait_for_keyboard(title)
            print(f"heard: {what}: {getattr(phrase, 'pattern', phrase)!r}")
        except Failure as e:
            session.check_running()
            failures.append(what)
            print(f"NOT HEARD: {what}: {e}; after the keys {keys!r} Orca said:")
            print("\n".join("    " + s for s in session.speech()[start:]) or "    (nothing)")
            print("  and before them:\n" + "\n".join("    " + s for s in session.speech()[max(0, start - 10) : start]))
            heard = len(session.speech())
    return failures


def try_keys(session, key_lists):
    time.sleep(5)
    print("\n".join(session.speech()))
    for keys in key_lists:
        before = len(session.speech())
        session.keys(keys)
        time.sleep(2)
        print(f"--- {keys}")
        print("\n".join(session.speech()[before:]))


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if os.environ.get("TIERWRIGHT_OWN_BUS") != "1":
        missing = missing_tools()
        if missing:
            print("not installed: " + ", ".join(missing), file=sys.stderr)
            return 1 if os.environ.get("CI") else SKIP
        # A D-Bus session of its own, which ends with this script.
        env = dict(os.environ, TIERWRIGHT_OWN_BUS="1")
        return subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)

    program = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="tierwright-orca-")
    os.chmod(scratch, 0o700)
    session = Session(program, scratch)
    try:
        session.launch()
        if len(sys.argv) > 2:
            try_keys(session, sys.argv[2:])
            return 0
        failures = run_checks(session)
    except Failure as e:
        print(f"FAILED: {e}\nthe last speech:\n{session.speech_tail()}")
        return 1
    finally:
        session.stop()
        if os.environ.get("TIERWRIGHT_KEEP_SCRATCH"):
            print(f"scratch kept in {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} of {len(CHECKS)} not heard: " + "; ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
