#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every link of the README and of docs/ leads somewhere: a relative link to
a file or folder that exists, and a link to a heading (#…) to a heading of
that file, by the anchors GitHub makes of headings. Links to the web are
left alone.
    doc_links.py <source folder>
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
pages = [root / "README.md", root / "bench" / "README.md"] + sorted((root / "docs").glob("*.md"))
link = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
fence = re.compile(r"^\s*(```|~~~)")


def anchors(page):
    """The anchors of a page's headings, as GitHub writes them."""
    found = set()
    seen = {}
    inside = False
    for line in page.read_text(encoding="utf-8").splitlines():
        if fence.match(line):
            inside = not inside
        if inside or not line.startswith("#"):
            continue
        text = line.lstrip("#").strip().lower()
        slug = re.sub(r"[^\w\- ]", "", text).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else f"{slug}-{n}")
    return found


faults = []
for page in pages:
    inside = False
    for number, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
        if fence.match(line):
            inside = not inside
        if inside:
            continue
        for target in link.findall(line):
            if re.match(r"^[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            file = (page.parent / path).resolve() if path else page
            where = f"{page.relative_to(root)}:{number}: {target}"
            if not file.exists():
                faults.append(f"{where}: no such file")
            elif anchor and (file.suffix != ".md" or anchor not in anchors(file)):
                faults.append(f"{where}: no such heading")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
