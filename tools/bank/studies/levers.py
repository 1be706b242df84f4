#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where a tester's lead over every other people comes from.

A tester of people X, in the model of recognition.py, gains on a rival in
two ways: on the questions answered in character (X's own points on X's
picks against the rival's points on the same picks) and on the questions
answered at random, where each people gets its share of the column of
every question: (maximum + 1) / 2 answers of n are ticked on average, so a
question with few answers and a high maximum weighs more. For one tested
people this prints both, per rival, and the mean lead and its spread at
each share, from the same generator as recognition.py, so a run repeats.

Usage: python3 tools/bank/studies/levers.py [--people NAME] [--questions] [questionbank.cpp]
  --people the tested people (default Elleri); --questions also prints,
  per question, the lead in character and at random over every rival.
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BANK_TOOLS = os.path.dirname(HERE)
sys.path.insert(0, BANK_TOOLS)
import recognition  # noqa: E402

PEOPLE = recognition.PEOPLE
RUNS = 2000


def in_character(bank, x, gen):
    """Per question, the mean points of every people on x's in-character
    picks (k uniform in 1..maximum, the k highest after the noise)."""
    out = []
    for maximum, vectors in bank:
        acc = [0.0] * 7
        for _ in range(RUNS):
            k = 1 + gen.below(maximum)
            for a in recognition.tick(vectors, x, k, True, gen):
                for o in range(7):
                    acc[o] += vectors[a][o]
        out.append([t / RUNS for t in acc])
    return out


def at_random(bank):
    """Per question, the mean points of every people on k random answers."""
    return [[(maximum + 1) / 2 / len(vectors) * sum(v[o] for v in vectors) for o in range(7)]
            for maximum, vectors in bank]


def main():
    args = sys.argv[1:]
    x = PEOPLE.index("Elleri")
    if "--people" in args:
        i = args.index("--people")
        x = PEOPLE.index(args[i + 1])
        del args[i:i + 2]
    per_question = "--questions" in args
    args = [a for a in args if a != "--questions"]
    path = args[0] if args else os.path.join(BANK_TOOLS, "..", "..", "src", "testing", "questionbank.cpp")
    bank = recognition.read_generated(path)
    gen = recognition.Generator(recognition.START_VALUE)
    ic, rnd = in_character(bank, x, gen), at_random(bank)
    rivals = [o for o in range(7) if o != x]
    if per_question:
        print("lead of the %s per question, in character | at random:" % PEOPLE[x])
        print("     " + " ".join("%6s" % PEOPLE[o][:6] for o in rivals) + " | "
              + " ".join("%6s" % PEOPLE[o][:6] for o in rivals))
        for q in range(50):
            print("%3d  " % (q + 1) + " ".join("%6.0f" % (ic[q][x] - ic[q][o]) for o in rivals) + " | "
                  + " ".join("%6.0f" % (rnd[q][x] - rnd[q][o]) for o in rivals))
        print()
    total_ic = [sum(row[o] for row in ic) for o in range(7)]
    total_rnd = [sum(row[o] for row in rnd) for o in range(7)]
    print("tester: %s" % PEOPLE[x])
    print("%-30s %6s " % ("", "own") + " ".join("%7s" % PEOPLE[o][:7] for o in rivals))
    print("%-30s %6.0f " % ("points on the in-character picks", total_ic[x])
          + " ".join("%7.0f" % total_ic[o] for o in rivals))
    print("%-30s %6.0f " % ("points at random", total_rnd[x]) + " ".join("%7.0f" % total_rnd[o] for o in rivals))
    for si, share in enumerate(recognition.SHARES):
        g = recognition.Generator(recognition.start_for(si, x))
        leads = {o: [] for o in rivals}
        for _ in range(RUNS):
            totals = [0] * 7
            for maximum, vectors in bank:
                in_char = g.uniform() < share
                k = 1 + g.below(maximum)
                for a in recognition.tick(vectors, x, k, in_char, g):
                    for o in range(7):
                        totals[o] += vectors[a][o]
            for o in rivals:
                leads[o].append(totals[x] - totals[o])
        print("%-30s %6s " % ("mean lead at p = %.1f" % share, "")
              + " ".join("%7.0f" % statistics.mean(leads[o]) for o in rivals))
        print("%-30s %6s " % ("  its standard deviation", "")
              + " ".join("%7.0f" % statistics.pstdev(leads[o]) for o in rivals))


if __name__ == "__main__":
    main()
