#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Scores the answer sheets of tools/bank/personas.py, written from the
question and answer texts alone, on the bank of src/testing/questionbank.cpp:
every strong sheet must end with its own people ahead of every other by at
least 15 % of its own total, every mild sheet by at least 5 %, and the
everyday sheet, which speaks for no people, must end with its highest total
less than EVERYDAY_SPREAD above its lowest. Prints every sheet's totals.

Usage: personas.py QUESTIONBANK_CPP
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "bank"))
import personas  # noqa: E402
import recognition  # noqa: E402

SHARE = {"strong": 0.15, "mild": 0.05}
# The spread of the everyday sheet on the bank before its everyday answers
# were brought together was 887 points; it must stay below the cap the
# balancer keeps.
EVERYDAY_SPREAD = 850


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bank = recognition.read_generated(sys.argv[1])
    if len(bank) != 50:
        sys.exit("%s: %d questions read instead of 50" % (sys.argv[1], len(bank)))
    faults = []
    for name, people, kind, sheet in personas.sheets():
        totals = [0] * 7
        for n, letters in sorted(sheet.items()):
            maximum, vectors = bank[n - 1]
            if len(letters) > maximum or len(set(letters)) != len(letters):
                faults.append("%s: question %d ticks %r, the maximum is %d" % (name, n, letters, maximum))
            for letter in letters:
                a = ord(letter) - ord("a")
                if not 0 <= a < len(vectors):
                    faults.append("%s: question %d has no answer %s" % (name, n, letter))
                    continue
                totals = [t + v for t, v in zip(totals, vectors[a])]
        line = "%-16s %s" % (name, " ".join("%6d" % t for t in totals))
        if people is None:
            spread = max(totals) - min(totals)
            print("%s   spread %d" % (line, spread))
            if spread >= EVERYDAY_SPREAD:
                faults.append("%s: spread %d, not below %d" % (name, spread, EVERYDAY_SPREAD))
            continue
        x = personas.PEOPLES.index(people)
        rival = max(range(7), key=lambda o: (o != x, totals[o]))
        lead = totals[x] - totals[rival]
        share = lead / totals[x] if totals[x] > 0 else float("-inf")
        print("%s   lead %.1f %% over the %s" % (line, 100 * share, personas.PEOPLES[rival]))
        if share < SHARE[kind]:
            faults.append("%s: %s ahead by %.1f %% of its total, not %d %%" % (
                name, people, 100 * share, 100 * SHARE[kind]))
    if faults:
        sys.exit("the persona sheets do not come out as their peoples:\n  " + "\n  ".join(faults))


if __name__ == "__main__":
    main()
