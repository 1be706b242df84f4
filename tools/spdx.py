#!/usr/bin/env python3
"""Gives every source file of the project its licence line.

    python3 tools/spdx.py            adds the lines where they are missing
    python3 tools/spdx.py --check    only lists the files without one (exit 1)

Every file the project wrote gets, in its own comment syntax, near its top:

    SPDX-FileCopyrightText: 2026 Kvarelin developers
    SPDX-License-Identifier: GPL-3.0-or-later

A file that already names a licence in an SPDX-License-Identifier line near
its top is left as it is, so running the script again changes nothing. It
looks at the files git knows (committed or added, and new ones that are not
ignored); outside a git checkout, at every file but the build folders.

Files that cannot or must not carry the line are listed in EXEMPT with the
reason. A generated file gets its line from its generator, which must write
it: the script does not touch it, and --check names the generator to fix.
"""

import fnmatch
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

COPYRIGHT = "SPDX-FileCopyrightText: 2026 Kvarelin developers"
LICENSE = "SPDX-License-Identifier: GPL-3.0-or-later"
MARK = "SPDX-License-Identifier:"
# How far down a file the line may stand (after a shebang, an XML
# declaration or a generator's note).
HEAD_LINES = 12

# Files under another licence than the project's.
OTHER_LICENCE = {
    # AppStream metadata must be under a permissive licence; the file says
    # which in <metadata_license>.
    "packaging/io.github.kvarelin.kvarelin.metainfo.xml": "CC0-1.0",
}

# Pattern -> why the file carries no line.
EXEMPT = {
    "LICENSE": "the GPL's own text",
    "resources/fonts/*": "PT Sans and ParaType's licence, neither the project's to change",
    "*.png": "image data",
    "*.bmp": "image data",
    "*.ico": "image data",
    "*.bgra": "raw image data (tools/icon_pixels.py)",
    "*.ttf": "font data",
    "CMakePresets.json": "JSON has no comments",
    "plugins/waylanddecoration/kvarelin.json": "JSON has no comments",
    "third_party/qtwaylandclient-6.4.2/LGPL-3.0-only.txt": "the LGPL's own text",
    "packaging/copyright": "the copyright file states every file's licence itself, in a format without comments",
    "packaging/changelog": "a Debian changelog has no comment syntax",
    "tests/fuzz/corpus/*": "fuzzer inputs: every byte is the input",
    "tests/data/legend-words.txt": "hunspell's word list: every line is a word",
    "tests/packaging/installed-files.txt": "compared line by line with an install tree",
    "packaging/windows/README.txt": "the Russian README a Windows user reads in the downloads, shipped as it stands",
    "packaging/windows/THIRD-PARTY.txt": "names the licences of the parts Qt brings along; not the project's own text",
}

# Generated file -> its generator, which writes the line into it.
GENERATED = {
    "src/testing/questionbank.cpp": "tools/bank/balance.py",
}

# Generated files whose generator does not write the line yet. --check
# accepts them, and fails once the line is there, so that the entry goes.
PENDING: set[str] = set()

# Comment syntax by file name pattern: (line prefix, line suffix).
STYLES = [
    (("*.cpp", "*.h", "*.rc", "*.h.in"), ("// ", "")),
    (("*.nsi",), ("; ", "")),
    (("*.ui", "*.xml", "*.qrc", "*.md"), ("<!-- ", " -->")),
    (("*.1", "*.6"), ('.\\" ', "")),
    (("*.sh", "*.py", "CMakeLists.txt", "*.cmake", "*.desktop", "*.dict", ".gitignore", ".git-blame-ignore-revs",
      ".clang-format", "*.toml", "*.yml", "*.yaml", ".ci/*"), ("# ", "")),
]


def project_files():
    try:
        out = subprocess.run(
            ["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout
        return sorted(p for p in set(out.decode().split("\0")) if p and os.path.isfile(os.path.join(ROOT, p)))
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(ROOT):
            dirs[:] = [d for d in dirs if d != ".git" and not d.startswith("build")]
            files += [os.path.relpath(os.path.join(folder, n), ROOT).replace(os.sep, "/") for n in names]
        return sorted(files)


def matches(path, patterns):
    name = os.path.basename(path)
    return any(fnmatch.fnmatchcase(path, p) or fnmatch.fnmatchcase(name, p) for p in patterns)


def style_for(path, text):
    for patterns, style in STYLES:
        if matches(path, patterns):
            return style
    if text.startswith("#!"):
        return ("# ", "")
    return None


def has_line(text):
    return any(MARK in line for line in text.splitlines()[:HEAD_LINES])


def licence_of(path):
    return OTHER_LICENCE.get(path, LICENSE.split(": ", 1)[1])



def with_header(text, style, licence):
    prefix, suffix = style
    header = [f"{prefix}{COPYRIGHT}{suffix}", f"{prefix}{MARK} {licence}{suffix}"]
    lines = text.splitlines(keepends=True)
    newline = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    at = 0
    # A shebang, an encoding line and an XML declaration stay first.
    while at < len(lines) and (
            (at == 0 and lines[0].startswith("#!"))
            or lines[at].startswith("<?xml")
            or (prefix == "# " and at <= 1 and "coding" in lines[at] and lines[at].startswith("#"))):
        at += 1
    block = [h + newline for h in header]
    # A blank line parts the header from what follows, unless the file
    # opens with a heading line of its own kind that reads well beneath it.
    rest = lines[at:]
    # (In troff a blank line is output; markup needs none.)
    if rest and rest[0].strip() and prefix not in ("<!-- ", '.\\" '):
        block.append(newline)
    return "".join(lines[:at] + block + rest)


def main(argv):
    check = "--check" in argv[1:]
    missing, written, stale, unknown = [], [], [], []
    waiting = []
    for path in project_files():
        if matches(path, EXEMPT.keys()):
            continue
        full = os.path.join(ROOT, path)
        with open(full, "rb") as f:
            data = f.read()
        if b"\0" in data:
            continue
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            unknown.append(f"{path}: not UTF-8 text")
            continue
        present = has_line(text)
        if path in GENERATED:
            if path in PENDING and present:
                stale.append(f"{path}: its generator writes the line now; take it out of PENDING in tools/spdx.py")
            elif path in PENDING:
                waiting.append(f"note: {path} waits for {GENERATED[path]} to write the line")
            elif path not in PENDING and not present:
                missing.append(f"{path}: generated; {GENERATED[path]} must write the line")
            continue
        if present:
            continue
        style = style_for(path, text)
        if style is None:
            unknown.append(f"{path}: no comment syntax known; add one to STYLES or a reason to EXEMPT")
            continue
        if check:
            missing.append(path)
            continue
        with open(full, "w", encoding="utf-8", newline="") as f:
            f.write(with_header(text, style, licence_of(path)))
        written.append(path)
    for path in written:
        print("added to", path)
    problems = [("without a licence line", missing), ("to look at", unknown), ("stale", stale)]
    failed = False
    for title, entries in problems:
        if entries:
            failed = True
            print(f"files {title}:", file=sys.stderr)
            for entry in entries:
                print("  " + entry, file=sys.stderr)
    for note in waiting:
        print(note, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
