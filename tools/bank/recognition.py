# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How well the bank recognises each people: a simulated tester of people X
answers a share p of the 50 questions in character and the rest at random.

In character: k answers are ticked, k drawn uniformly from 1 to the
question's maximum, the k with the highest value for X after normal noise
(sigma 15 points) is added to each value. At random: k random answers, k
drawn the same way. Each question is answered in character with
probability p, independently of the others. The share of runs in which X
ends strictly above every other people is X's recognition.

The random numbers come from our own generator (splitmix64, Box-Muller for
the noise), so tests/tst_questionbank.cpp recomputes exactly the same table
from the compiled bank on every platform; tests/scripts/recognition_models.py
runs both and fails if any count differs.
"""

import math

MASK = (1 << 64) - 1
RUNS = 2000
SIGMA = 15.0
SHARES = (0.3, 0.5, 0.7)
START_VALUE = 0x4B7661726C696E  # fixed start value of the generator
PEOPLE_COUNT = 7


class Generator:
    """splitmix64: the same sequence of 64-bit numbers on every platform."""

    def __init__(self, state):
        self.state = state & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def uniform(self):
        """In [0, 1), 53 bits."""
        return (self.next() >> 11) * (1.0 / 9007199254740992.0)

    def normal(self):
        u1 = 1.0 - self.uniform()  # in (0, 1], so the logarithm is finite
        u2 = self.uniform()
        return math.sqrt(-2.0 * math.log(u1)) * math.cos(2.0 * math.pi * u2)


def start_for(share_index, people):
    return START_VALUE + 0x100 * share_index + people


def tick(vectors, people, k, in_character, gen):
    """The k answers a tester of people ticks: in character the k with the
    highest value for that people after the noise, else k at random."""
    n = len(vectors)
    if in_character:
        noisy = [(vectors[a][people] + SIGMA * gen.normal(), a) for a in range(n)]
        noisy.sort(key=lambda t: (-t[0], t[1]))
        return [a for _, a in noisy[:k]]
    idx = list(range(n))
    for i in range(k):
        j = i + gen.below(n - i)
        idx[i], idx[j] = idx[j], idx[i]
    return idx[:k]


def simulate(questions, people, share, gen, runs=RUNS):
    """questions: list of (maximum, [vector, ...]). Returns how often each
    people came out on top (the first of equal totals) and how often the
    tested people was strictly above all others."""
    winners = [0] * PEOPLE_COUNT
    recognised = 0
    for _ in range(runs):
        totals = [0] * PEOPLE_COUNT
        for maximum, vectors in questions:
            in_character = gen.uniform() < share
            k = 1 + gen.below(maximum)
            for a in tick(vectors, people, k, in_character, gen):
                v = vectors[a]
                for o in range(PEOPLE_COUNT):
                    totals[o] += v[o]
        best = max(totals)
        winners[totals.index(best)] += 1
        if all(totals[people] > totals[o] for o in range(PEOPLE_COUNT) if o != people):
            recognised += 1
    return winners, recognised


def table(questions, runs=RUNS):
    """{share: [(winners, recognised) per people]}"""
    out = {}
    for si, share in enumerate(SHARES):
        out[share] = [simulate(questions, x, share, Generator(start_for(si, x)), runs)
                      for x in range(PEOPLE_COUNT)]
    return out


PEOPLE = ["Vaniar", "Noldor", "Teleri", "Sindar", "Nandor", "Avari", "Elleri"]
TARGETS = {0.3: 75.0, 0.5: 90.0, 0.7: 97.0}


def print_table(questions, out):
    """The share of runs won by each people (columns) for testers of each
    people (rows), at every share of in-character answers."""
    for share, rows in table(questions).items():
        print("\nrecognition at p = %.1f (%d runs per people, target %.0f %%):" % (share, RUNS, TARGETS[share]),
              file=out)
        print("          " + " ".join("%7s" % p[:6] for p in PEOPLE) + "   recognised", file=out)
        for x, (winners, recognised) in enumerate(rows):
            print("%-9s " % PEOPLE[x] + " ".join("%7.1f" % (100.0 * w / RUNS) for w in winners)
                  + "   %5.1f %%%s" % (100.0 * recognised / RUNS,
                                       "" if 100.0 * recognised / RUNS >= TARGETS[share] else "  (below)"),
                  file=out)


def read_generated(path):
    """The maxima and vectors of a generated questionbank.cpp."""
    import re
    with open(path, encoding="utf-8") as f:
        src = f.read()
    vectors = [[[int(x) for x in v.split(",")]
                for v in re.findall(r"\{\s*(-?\d+(?:,\s*-?\d+){6})\}", m.group(1))]
               for m in re.finditer(r"constexpr Answer q\d+\[\] = \{(.*?)\};", src, re.S)]
    maxima = [int(x) for x in re.findall(r'"Вопрос N\d+", ".*?", (\d+), q\d+', src)]
    return list(zip(maxima, vectors))


if __name__ == "__main__":
    # python3 tools/bank/recognition.py [questionbank.cpp]: the table for a generated bank
    import os
    import sys
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src", "testing", "questionbank.cpp")
    print_table(read_generated(path), sys.stdout)
