#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""An interactive `wine cmd` in a pseudo-terminal, typed into line by line.

    cmd_prompt.py FOLDER SCRIPT

SCRIPT is a file of tests, one a line, tab-separated:

    COMMAND <tab> KIND <tab> TEXT [<tab> KIND <tab> TEXT ...]

Every COMMAND is typed at the prompt of one cmd (started in FOLDER, its
console 80 columns wide) once the prompt is there; what the console shows
from the command to the next prompt is its answer. KIND is `has` (the answer
has a line containing TEXT), `is` (the answer is exactly TEXT, one line; an
empty TEXT is an empty answer), `lacks`, or `window` (a window named TEXT
shows on the X display, once the prompt is back). A line the console
wrapped at its width counts as one. A program that cmd
does not wait for gives the prompt back before its answer: its answer is
then empty. Each wait for the prompt is bounded by 30 s. The exit code is 0 when
every test passed; the whole console is printed when one did not.
"""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time
import tty

PROMPT = "KVPROMPT>"
COLUMNS = 80
WAIT = 30.0


def clean(data):
    text = data.decode("utf-8", "replace")
    # Window titles, then the cursor's and the colours' sequences.
    text = re.sub(r"\x1b\][^\x07\x1b]*(\x07|\x1b\\)", "", text)
    text = re.sub(r"\x1b\[[0-9;?]*[ -/]*[@-~]", "", text)
    text = re.sub(r"\x1b[()][0-9A-Za-z]|\x1b[=>]", "", text)
    return text.replace("\r", "")


class Console:
    def __init__(self, folder):
        self.data = b""
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # The console echoes what is typed itself; the terminal must not
            # do it once more while Wine has not yet taken it over.
            tty.setraw(0)
            os.chdir(folder)
            # A prompt of its own, which no answer has at the start of a line.
            os.execvp("wine", ["wine", "cmd", "/k", "prompt", "KVPROMPT$G"])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, COLUMNS, 0, 0))

    def text(self, start=0):
        return clean(self.data[start:])

    # Reads until `done(text)` holds for what the console showed from byte
    # `start` on, or the time is up; False then.
    def wait(self, done, start=0):
        end = time.monotonic() + WAIT
        while not done(self.text(start)):
            left = end - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.fd], [], [], min(left, 1.0))
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    return False
                if not chunk:
                    return False
                self.data += chunk
        return True

    def type(self, line):
        os.write(self.fd, line.encode("utf-8") + b"\r")

    # cmd ends by its own `exit`; one that does not within the bound is
    # ended.
    def close(self):
        try:
            self.type("exit")
        except OSError:
            pass
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            pid, _ = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                return
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if ready:
                try:
                    self.data += os.read(self.fd, 65536)
                except OSError:
                    pass
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)


def answer(text):
    """The answer to the command the text begins with: the lines after the
    command's own, up to the next prompt; None while that prompt has not come."""
    end = text.find("\n" + PROMPT)
    if end < 0:
        return None
    lines = []
    for line in text[:end].split("\n")[1:]:
        if lines and len(lines[-1]) % COLUMNS == 0 and lines[-1]:
            lines[-1] += line
        else:
            lines.append(line)
    while lines and lines[-1] == "":
        lines.pop()
    return "\n".join(lines)


def window_shows(name):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(name) + "$"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
        if found.stdout.strip():
            return True
        time.sleep(0.2)
    return False


def check(answer, kind, expected):
    if kind == "window":
        return window_shows(expected)
    if kind == "has":
        return any(expected in line for line in answer.split("\n"))
    if kind == "lacks":
        return expected not in answer
    if kind == "is":
        return answer == expected
    raise SystemExit(f"unknown kind of test: {kind}")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    folder, script = sys.argv[1], sys.argv[2]
    with open(script, encoding="utf-8") as f:
        tests = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    console = Console(folder)
    failed = []
    try:
        if not console.wait(lambda text: text.rstrip().endswith(PROMPT)):
            failed.append("cmd showed no prompt")
        for command, *checks in tests if not failed else []:
            start = len(console.data)
            console.type(command)
            if not console.wait(lambda text: answer(text) is not None, start):
                failed.append(f"{command}: the prompt did not come back within {WAIT:.0f} s")
                break
            shown = answer(console.text(start))
            for kind, expected in zip(checks[0::2], checks[1::2]):
                if kind == "window" and not check(shown, kind, expected):
                    failed.append(f"{command}: no window «{expected}» showed within {WAIT:.0f} s")
                elif kind != "window" and not check(shown, kind, expected):
                    failed.append(f"{command}: expected an answer that {kind} «{expected}», got:\n{shown}")
    finally:
        console.close()
    if failed:
        print("\n".join(failed), file=sys.stderr)
        print("the console:\n" + console.text(), file=sys.stderr)
        if os.environ.get("CMD_PROMPT_RAW"):
            print(repr(console.data), file=sys.stderr)
        return 1
    print(f"{len(tests)} commands typed at an interactive cmd answered in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
