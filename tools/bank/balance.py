#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Balances the question bank and writes src/testing/questionbank.cpp.

The texts and the intent of every point vector are written by hand in
questions.py. The score table is made of a fixed set of values (so many 5s,
so many 10s, one +100 and so on), and its column sums, the lowest and highest
totals a tester can reach and a few counts of the Elleri column are fixed
too. This script hands out exactly that set of values over the answers:
first by rank (the strongest marks get the largest values), then by swapping
values between cells until every figure holds, at the least cost to the
meaning of the marks. It also makes sure that a tester who always ticks the
answers that favour one people most ends with that people clearly on top,
that the answers pinned in questions.py put their people on top, and it
weighs how well the bank recognises a tester who answers only part of the
questions in character (the model of recognition.py): from the mean and the
spread of each people's lead over every other, it pushes each lead towards a
few standard deviations. No value may say what its mark does not (the other
sign, or far from an indifferent mark), and every value outside its mark's
range costs. Once every figure holds, a last stage swaps values within a
column wherever every figure still holds: where fewer values then lie
outside their marks, or where the Elleri, whose small column makes them the
hardest people to recognise, gain ground. --report prints every question
with its marks and values and the simulated recognition tables.

The result is deterministic: the random generator starts from a fixed value.

Usage: python3 tools/bank/balance.py [--report] [--dry-run] [--out PATH] [settings]
  writes src/testing/questionbank.cpp; --report also prints every question
  with its marks and values, for reading the result for meaning; --dry-run
  writes nothing; --out PATH writes the table elsewhere. Every field of
  Settings below is an option too (--steps, --start, --meaning,
  --elleri-lead, --refine-trade and so on; --help lists them), for trying
  other runs; without them the run makes the bank that is committed.
Needs Python 3 and its standard library only.
"""

import argparse
import dataclasses
import math
import os
import random
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import personas  # noqa: E402
import recognition  # noqa: E402
from questions import BOTTOMS, ORDER, PINS, QUESTIONS  # noqa: E402

PEOPLE = ["Vaniar", "Noldor", "Teleri", "Sindar", "Nandor", "Avari", "Elleri"]
NANDOR = 4
ELLERI = 6

# The whole score table: each value with the number of its occurrences.
VALUE_COUNTS = {
    -150: 1, -100: 6, -80: 7, -60: 4, -50: 8, -45: 1, -40: 10, -35: 8, -30: 23,
    -25: 47, -20: 79, -15: 141, -10: 235, -8: 3, -5: 189, -2: 1, -1: 6, 0: 97,
    1: 34, 2: 14, 3: 3, 5: 365, 8: 7, 10: 452, 12: 12, 15: 351, 18: 2, 20: 247,
    25: 178, 30: 148, 35: 45, 40: 70, 45: 8, 50: 10, 80: 1, 100: 1,
}
COLUMN_SUMS = [2880, 3151, 3256, 3613, 2928, 3372, 400]
LOWEST = [-1615, -1503, -1204, -916, -975, -991, -2281]
HIGHEST = [2985, 3035, 2767, 2677, 2573, 2750, 2597]
ELLERI_DEEP = 12  # Elleri values of -50 and below
ELLERI_NEGATIVE = 169

MAXIMA = [3, 4, 3, 3, 2, 2, 2, 2, 1, 2, 3, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4, 1, 3, 4,
          2, 3, 3, 4, 3, 2, 2, 2, 2, 2, 1, 2, 3, 2, 3, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2]
ANSWER_COUNTS = [10, 7, 7, 8, 6, 8, 6, 6, 6, 8, 10, 5, 8, 9, 8, 8, 7, 7, 9, 7, 7, 8, 9, 11, 13,
                 7, 8, 9, 12, 8, 7, 9, 6, 8, 8, 4, 5, 7, 7, 10, 9, 9, 9, 9, 9, 9, 9, 12, 7, 7]

# The run that always ticks the answers favouring one people most must put
# that people ahead of every other by at least this share of its total.
MARGIN_SHARE = 0.25

# The testers of personas.py: a strong sheet must end with its own people
# ahead of every other by this share of its own total, a mild one by the
# second; the everyday sheet's highest total less its lowest may not exceed
# EVERYDAY_CAP.
PERSONA_SHARE = {"strong": 0.15, "mild": 0.05}
EVERYDAY_CAP = 850

MAX_QUESTION = 68
MAX_ANSWER = 53

# mark: (lowest fitting value, highest fitting value, ideal value)
MARKS = {
    "+++": (35, 100, 40),
    "++": (20, 35, 27),
    "+": (10, 25, 15),
    ".": (1, 12, 6),
    "0": (-2, 3, 0),
    "-": (-15, -1, -8),
    "--": (-30, -10, -20),
    "---": (-60, -25, -38),
    "X": (-150, -50, -70),
}

# The recognition model (see recognition.py): shares of in-character answers.
SIGMA = 15.0
SHARES = (0.3, 0.5, 0.7)


@dataclasses.dataclass
class Settings:
    """Everything a run of the balancer can be told; the defaults make the
    bank that questionbank.cpp holds. Each field is also a command-line
    option of the same name (underscores as dashes)."""

    # Steps of the annealing stage, and at most how many more the cooling
    # rounds after it may take until every figure holds.
    steps: int = 800000
    cooling_steps: int = 2400000
    # Start value of the random generator, so every run gives the same bank.
    start: int = 2001
    # How much a value outside its mark costs, against the figures and
    # recognition (0 ignores the marks: the figures and recognition alone,
    # for finding out what the figures allow).
    meaning: float = 1.0
    # What a value costs for lying outside its mark's range at all, on top
    # of its distance from it (times meaning).
    outside: float = 30.0
    # What a plainly wrong value costs (times meaning): so much that no
    # figure or lead outweighs it. 0 allows them, for finding out what
    # forbidding them costs.
    wrong: float = 400.0
    # Of an answer's top people as its marks say it, against recognition.
    intent: float = 2.0
    # Of recognition against the figures.
    recognition: float = 6.0
    # The lead, in standard deviations, that a tester of one people should
    # have on average over every other people, at p = 0.3, 0.5 and 0.7.
    lead: tuple = (2.0, 2.6, 3.5)
    # The Nandor have few answers of their own and lose most at p = 0.3: a
    # lead of their own there.
    nandor_lead: float = 4.2
    # The Elleri's small column makes them the hardest to recognise at
    # p = 0.3: their own lead there.
    elleri_lead: float = 3.0
    # The last stage (refine): how many moves it makes, with a generator of
    # its own starting from refine_start.
    refine_steps: int = 600000
    refine_start: int = 2000
    # A move that keeps the number of values outside their marks is kept
    # when the Elleri's chances at p = 0.3 grow by more than refine_trade
    # times what the chances of all peoples there shrink by together.
    refine_trade: float = 0.15
    # Another people's recognition at p = 0.3 may fall to refine_floor (a
    # share of the runs) where it stands above that, and may not fall where
    # it stands below; one below refine_line is brought towards it first.
    # refine_slack loosens the floor by that much in log.
    refine_floor: float = 0.78
    refine_line: float = 0.77
    # How much a shortfall below the line weighs against the Elleri's chance.
    refine_shortfall: float = 2.0
    refine_slack: float = 0.0
    # How much of the aim (in log) a swap that puts fewer values outside
    # their marks may give up and still be kept.
    refine_give: float = 0.0
    # Of the persona sheets against the figures: each point a sheet's lead
    # lacks of persona_aim (strong, mild) of its own total costs persona.
    persona: float = 2.0
    persona_aim: tuple = (0.22, 0.10)
    # What each point of the everyday sheet's spread above everyday_aim costs.
    everyday: float = 1.0
    everyday_aim: float = 450.0

    def lead_at(self, people, share_index):
        if share_index == 0 and people == NANDOR:
            return self.nandor_lead
        if share_index == 0 and people == ELLERI:
            return self.elleri_lead
        return self.lead[share_index]


def parse_settings(argv):
    """--report, --dry-run and --out PATH, and a --name VALUE for every
    field of Settings (--lead takes three numbers)."""
    parser = argparse.ArgumentParser(description="Balances the question bank and writes src/testing/questionbank.cpp.")
    parser.add_argument("--report", action="store_true",
                        help="print every question with its marks and values, the figures and recognition")
    parser.add_argument("--dry-run", action="store_true", help="write nothing")
    parser.add_argument("--resume", metavar="PATH",
                        help="start from the values of a generated table and run only the last stage")
    parser.add_argument("--out", default=os.path.join(ROOT, "src", "testing", "questionbank.cpp"),
                        help="where to write the table")
    defaults = Settings()
    for field in dataclasses.fields(Settings):
        value = getattr(defaults, field.name)
        option = "--" + field.name.replace("_", "-")
        if isinstance(value, tuple):
            parser.add_argument(option, type=float, nargs=len(value), default=value, metavar="SD")
        else:
            parser.add_argument(option, type=type(value), default=value)
    args = parser.parse_args(argv)
    settings = Settings(**{f.name: (tuple(getattr(args, f.name)) if isinstance(getattr(defaults, f.name), tuple)
                                    else getattr(args, f.name)) for f in dataclasses.fields(Settings)})
    return args, settings


def fail(message):
    sys.exit("balance.py: " + message)


class Bank:
    def __init__(self):
        if len(QUESTIONS) != 50:
            fail("%d questions instead of 50" % len(QUESTIONS))
        self.topics, self.texts, self.maxima, self.answers = [], [], [], []
        self.values = []  # values[q][a][p]
        self.marks = []  # marks[q][a][p]: a mark of MARKS, or None for a fixed value
        for n, (topic, text, maximum, answers) in enumerate(QUESTIONS, 1):
            if maximum != MAXIMA[n - 1] or len(answers) != ANSWER_COUNTS[n - 1]:
                fail("question %d: maximum %d with %d answers" % (n, maximum, len(answers)))
            sep = "\n" if n == 50 else " "
            full = "%s%s(max:%d)" % (text, sep, maximum)
            if len(full) > MAX_QUESTION:
                fail("question %d is %d characters long: %r" % (n, len(full), full))
            self.topics.append(topic)
            self.texts.append(full)
            self.maxima.append(maximum)
            self.answers.append([a[0] for a in answers])
            qv, qm = [], []
            for letter, (answer, intent) in zip("abcdefghijklm", answers):
                if len(answer) > MAX_ANSWER:
                    fail("question %d %s) is %d characters long" % (n, letter, len(answer)))
                if isinstance(intent, list):
                    cells = [("=", v) for v in intent]
                else:
                    cells = []
                    for token in intent.split():
                        if token.startswith("="):
                            cells.append(("=", int(token[1:])))
                        elif token in MARKS:
                            cells.append((token, None))
                        else:
                            fail("question %d %s): unknown mark %r" % (n, letter, token))
                if len(cells) != 7:
                    fail("question %d %s): %d values instead of 7" % (n, letter, len(cells)))
                qv.append([v if m == "=" else 0 for m, v in cells])
                qm.append([None if m == "=" else m for m, _ in cells])
            self.values.append(qv)
            self.marks.append(qm)
        self.pins = [(n - 1, "abcdefghijklm".index(l), PEOPLE.index(who)) for (n, l), (who, _) in sorted(PINS.items())]
        self.bottoms = [(n - 1, "abcdefghijklm".index(l), PEOPLE.index(who))
                        for (n, l), (who, _) in sorted(BOTTOMS.items())]
        # The persona sheets: (people or None, kind, [(question, answer)]), and
        # for every ticked answer the sheets that tick it.
        self.sheets = []
        self.sheets_of = {}
        for name, people, kind, sheet in personas.sheets():
            picks = [(n - 1, "abcdefghijklm".index(l)) for n, letters in sorted(sheet.items()) for l in letters]
            for qa in picks:
                self.sheets_of.setdefault(qa, []).append(len(self.sheets))
            self.sheets.append((name, None if people is None else PEOPLE.index(people), kind, picks))
        self.order = [((n1 - 1, "abcdefghijklm".index(l1), PEOPLE.index(p1)),
                       (n2 - 1, "abcdefghijklm".index(l2), PEOPLE.index(p2))) for (n1, l1, p1), (n2, l2, p2) in ORDER]
        self.intent_tops = [t for t in intent_tops(self.marks) if t not in self.pins]
        self.free = [(q, a, p) for q in range(50) for a in range(len(self.values[q])) for p in range(7)
                     if self.marks[q][a][p] is not None]


def assign_by_rank(bank, rng):
    pool = Counter(VALUE_COUNTS)
    for q, qv in enumerate(bank.values):
        for a, vec in enumerate(qv):
            for p in range(7):
                if bank.marks[q][a][p] is None:
                    pool[vec[p]] -= 1
    if any(c < 0 for c in pool.values()):
        fail("the fixed values use more of some value than the table holds")
    values = sorted(v for v, c in pool.items() for _ in range(c))
    if len(values) != len(bank.free):
        fail("%d cells to fill but %d values left" % (len(bank.free), len(values)))
    order = sorted(bank.free, key=lambda c: (MARKS[bank.marks[c[0]][c[1]][c[2]]][2], rng.random()))
    for (q, a, p), v in zip(order, values):
        bank.values[q][a][p] = v


# Marks that speak for a people, and against it.
FOR = ("+++", "++", "+", ".")
AGAINST = ("-", "--", "---", "X")


def beyond(mark, v):
    """Points by which v lies outside its mark's range, 0 inside it."""
    lo, hi, _ = MARKS[mark]
    return lo - v if v < lo else v - hi if v > hi else 0


def plainly_wrong(mark, v):
    """A value a reader sees as saying what its mark does not: the other
    sign by more than 5 points, beyond 15 either way on an indifferent or
    a faint mark, or more than 10 points outside its mark's range."""
    if mark in ("0", ".") and abs(v) > 15:
        return True
    if (mark in FOR and v < -5) or (mark in AGAINST and v > 5):
        return True
    return beyond(mark, v) > 10


def misfit(mark, v, settings):
    """The cost of value v under its mark: its distance outside the mark's
    range, settings.outside more for being outside at all, so that fewer
    cells lie outside, and settings.wrong more for being plainly wrong."""
    d = beyond(mark, v)
    ideal = MARKS[mark][2]
    return settings.meaning * (4 * d + d * d / 8 + 0.03 * abs(v - ideal) + (settings.outside if d else 0.0)
                               + (settings.wrong if plainly_wrong(mark, v) else 0.0))


def meaning_counts(bank):
    """The number of values outside their mark's range, and of plainly wrong ones."""
    outside = wrong = 0
    for q, a, p in bank.free:
        mark, v = bank.marks[q][a][p], bank.values[q][a][p]
        outside += beyond(mark, v) > 0
        wrong += plainly_wrong(mark, v)
    return outside, wrong


class State:
    """The figures of the table as the cells change, kept up to date per question."""

    def __init__(self, bank, settings):
        self.b = bank
        self.settings = settings
        self.colsum = [sum(vec[p] for qv in bank.values for vec in qv) for p in range(7)]
        self.deep = sum(1 for qv in bank.values for vec in qv if vec[ELLERI] <= -50)
        self.neg = sum(1 for qv in bank.values for vec in qv if vec[ELLERI] < 0)
        self.per_q = [self.question_figures(q) for q in range(50)]
        self.hi = [sum(f[0][p] for f in self.per_q) for p in range(7)]
        self.lo = [sum(f[1][p] for f in self.per_q) for p in range(7)]
        self.run = [[sum(f[2][p][o] for f in self.per_q) for o in range(7)] for p in range(7)]
        self.inchar = [[sum(f[3][x][o] for f in self.per_q) for o in range(7)] for x in range(7)]
        self.rand = [sum(f[4][o] for f in self.per_q) for o in range(7)]
        self.sheet = sheet_totals(bank)
        self.refresh_spread()
        self.meaning = sum(misfit(bank.marks[q][a][p], bank.values[q][a][p], settings)
                           for q, a, p in bank.free)
        self.weight = 10.0  # of the figures against the meaning; raised at the end to settle them

    def question_figures(self, q):
        vals = self.b.values[q]
        m = self.b.maxima[q]
        hi, lo, contrib = [], [], []
        for p in range(7):
            col = [vec[p] for vec in vals]
            chosen = favoured(col, m)
            lo.append(sum(sorted(x for x in col if x < 0)[:m]))
            contrib.append([sum(vals[a][o] for a in chosen) for o in range(7)])
            hi.append(contrib[p][p])
        return hi, lo, contrib, in_character_means(vals, m), random_means(vals, m)

    def figures_cost(self):
        c = 0.0
        for p in range(7):
            c += abs(self.colsum[p] - COLUMN_SUMS[p])
            c += abs(self.hi[p] - HIGHEST[p]) + abs(self.lo[p] - LOWEST[p])
            c += max(0.0, MARGIN_SHARE * HIGHEST[p] - margin(self.run, p))
        c += 15 * abs(self.deep - ELLERI_DEEP) + 15 * abs(self.neg - ELLERI_NEGATIVE)
        c += 10 * pins_missed(self.b) + self.settings.intent * tops_missed(self.b, self.b.intent_tops)
        return self.weight * c + self.recognition_cost() + self.persona_cost()

    def persona_cost(self):
        """Points the persona sheets lack of their aims, and the everyday
        sheet's spread above its aim; a sheet below its hard share costs as
        much as a figure that is off."""
        s = self.settings
        c = 0.0
        for (_, who, kind, _), t in zip(self.b.sheets, self.sheet):
            if who is None:
                spread = max(t) - min(t)
                c += s.everyday * max(0.0, spread - s.everyday_aim) + self.weight * max(0, spread - EVERYDAY_CAP)
            else:
                aim = s.persona_aim[0 if kind == "strong" else 1]
                lead = sheet_lead(t, who)
                c += s.persona * max(0.0, aim * t[who] - lead)
                c += self.weight * max(0.0, PERSONA_SHARE[kind] * t[who] - lead)
        return c

    def expected_lead(self, share, x, o):
        """How far ahead of people o a tester of people x ends on average."""
        return (share * (self.inchar[x][x] - self.inchar[x][o] + self.noise[x][o])
                + (1 - share) * (self.rand[x] - self.rand[o]))

    def recognition_cost(self):
        """Points missing from each expected lead to stand the wanted number
        of standard deviations clear of the rival."""
        c = 0.0
        for si, share in enumerate(SHARES):
            for x in range(7):
                for o in range(7):
                    if o != x:
                        lead = self.settings.lead_at(x, si)
                        c += max(0.0, lead * self.spread[si][x][o] - self.expected_lead(share, x, o))
        return self.settings.recognition * c

    def refresh_spread(self):
        """The standard deviations of the leads and what the noise of an
        in-character answer takes off them: these change slowly, so they are
        recomputed now and then rather than after every swap."""
        self.spread, self.noise = lead_spreads(self.b)

    def exact(self):
        return (self.colsum == COLUMN_SUMS and self.hi == HIGHEST and self.lo == LOWEST
                and self.deep == ELLERI_DEEP and self.neg == ELLERI_NEGATIVE
                and all(margin(self.run, p) >= MARGIN_SHARE * HIGHEST[p] for p in range(7))
                and pins_missed(self.b) == 0 and personas_hold(self.b, self.sheet))

    def cost(self):
        return self.meaning + self.figures_cost()

    def swap(self, c1, c2):
        """Exchanges the values of two cells and brings every figure up to date.
        Returns what undo() needs to put everything back."""
        b = self.b
        (q1, a1, p1), (q2, a2, p2) = c1, c2
        v1, v2 = b.values[q1][a1][p1], b.values[q2][a2][p2]
        saved = (self.meaning, self.colsum[:], self.deep, self.neg, self.hi[:], self.lo[:],
                 [row[:] for row in self.run], [row[:] for row in self.inchar], self.rand[:],
                 {q: self.per_q[q] for q in (q1, q2)}, [row[:] for row in self.sheet])
        s = self.settings
        self.meaning += (misfit(b.marks[q1][a1][p1], v2, s) + misfit(b.marks[q2][a2][p2], v1, s)
                         - misfit(b.marks[q1][a1][p1], v1, s) - misfit(b.marks[q2][a2][p2], v2, s))
        b.values[q1][a1][p1], b.values[q2][a2][p2] = v2, v1
        self.colsum[p1] += v2 - v1
        self.colsum[p2] += v1 - v2
        for qa, p, old, new in (((q1, a1), p1, v1, v2), ((q2, a2), p2, v2, v1)):
            for i in b.sheets_of.get(qa, ()):
                self.sheet[i][p] += new - old
        for p, old, new in ((p1, v1, v2), (p2, v2, v1)):
            if p == ELLERI:
                self.deep += (new <= -50) - (old <= -50)
                self.neg += (new < 0) - (old < 0)
        for q in {q1, q2}:
            old = self.per_q[q]
            new = self.question_figures(q)
            for p in range(7):
                self.hi[p] += new[0][p] - old[0][p]
                self.lo[p] += new[1][p] - old[1][p]
                run, o_c, n_c = self.run[p], old[2][p], new[2][p]
                for o in range(7):
                    run[o] += n_c[o] - o_c[o]
                row, o_c, n_c = self.inchar[p], old[3][p], new[3][p]
                for o in range(7):
                    row[o] += n_c[o] - o_c[o]
            for o in range(7):
                self.rand[o] += new[4][o] - old[4][o]
            self.per_q[q] = new
        return saved

    def undo(self, c1, c2, saved):
        b = self.b
        (q1, a1, p1), (q2, a2, p2) = c1, c2
        b.values[q1][a1][p1], b.values[q2][a2][p2] = b.values[q2][a2][p2], b.values[q1][a1][p1]
        (self.meaning, self.colsum, self.deep, self.neg, self.hi, self.lo, self.run, self.inchar, self.rand,
         per_q, self.sheet) = saved
        for q, figures in per_q.items():
            self.per_q[q] = figures


# The marks from strongest for to strongest against.
MARK_RANK = {"+++": 8, "++": 7, "+": 6, ".": 5, "0": 4, "-": 3, "--": 2, "---": 1, "X": 0}


def intent_tops(marks):
    """(question, answer, people) for every answer whose marks name one people
    more strongly than all the others: that people should come out on top."""
    out = []
    for q, qm in enumerate(marks):
        for a, ms in enumerate(qm):
            if any(m is None for m in ms):
                continue
            ranks = [MARK_RANK[m] for m in ms]
            if ranks.count(max(ranks)) == 1:
                out.append((q, a, ranks.index(max(ranks))))
    return out


def tops_missed(bank, tops):
    c = 0
    for q, a, who in tops:
        v = bank.values[q][a]
        c += max(0, max(v[o] for o in range(7) if o != who) - v[who] + 1)
    return c


def pins_missed(bank):
    """Points by which the pinned tops and orders fail, 0 when all hold."""
    c = 0
    for q, a, who in bank.pins:
        v = bank.values[q][a]
        c += max(0, max(v[o] for o in range(7) if o != who) - v[who] + 1)
    for q, a, who in bank.bottoms:
        v = bank.values[q][a]
        c += max(0, v[who] - min(v[o] for o in range(7) if o != who) + 1)
    for (q1, a1, p1), (q2, a2, p2) in bank.order:
        c += max(0, bank.values[q1][a1][p1] - bank.values[q2][a2][p2])
    return c


def sheet_totals(bank):
    return [[sum(bank.values[q][a][p] for q, a in picks) for p in range(7)] for _, _, _, picks in bank.sheets]


def sheet_lead(totals, who):
    return totals[who] - max(totals[o] for o in range(7) if o != who)


def personas_hold(bank, totals):
    """Every persona's own people ahead by its share, the everyday spread
    within its cap."""
    for (_, who, kind, _), t in zip(bank.sheets, totals):
        if who is None:
            if max(t) - min(t) > EVERYDAY_CAP:
                return False
        elif sheet_lead(t, who) < PERSONA_SHARE[kind] * t[who] or t[who] <= 0:
            return False
    return True


def favoured(column, maximum):
    """The answers a tester who favours this people ticks: the largest positive
    values, at most the maximum, the earlier letter first among equal values."""
    order = sorted(range(len(column)), key=lambda a: (-column[a], a))
    return [a for a in order[:maximum] if column[a] > 0]


def in_character_means(vals, maximum):
    """Per tested people x: the mean points per people of the k answers with
    the highest values for x, k uniform in 1..maximum, without noise."""
    out = []
    for x in range(7):
        order = sorted(range(len(vals)), key=lambda a: (-vals[a][x], a))
        acc = [0] * 7
        run = [0] * 7
        for k in range(maximum):
            v = vals[order[k]]
            for o in range(7):
                run[o] += v[o]
                acc[o] += run[o]
        out.append([t / maximum for t in acc])
    return out


def random_means(vals, maximum):
    """The mean points per people of k random answers, k uniform in 1..maximum."""
    share = (maximum + 1) / 2 / len(vals)
    return [share * sum(v[o] for v in vals) for o in range(7)]


def phi(z):
    return 0.5 * math.erfc(-z / math.sqrt(2.0))


def noisy_selection(column, maximum):
    """For each k in 1..maximum, the chance of each answer to be among the k
    ticked in character: its expected rank under the noise, smoothed."""
    n = len(column)
    scale = SIGMA * math.sqrt(2.0)
    ranks, spreads = [], []
    for a in range(n):
        ps = [phi((column[b] - column[a]) / scale) for b in range(n) if b != a]
        ranks.append(sum(ps))
        spreads.append(math.sqrt(sum(p * (1 - p) for p in ps) + 0.25))
    out = []
    for k in range(1, maximum + 1):
        chance = [phi((k - 0.5 - ranks[a]) / spreads[a]) for a in range(n)]
        total = sum(chance)
        out.append([c * k / total for c in chance])
    return out


def lead_spreads(bank):
    """spread[share][x][o]: the standard deviation of x's lead over o for a
    tester of people x; noise[x][o]: how much the noise of in-character
    answers changes x's mean lead over o in a whole in-character run."""
    spread = [[[0.0] * 7 for _ in range(7)] for _ in SHARES]
    noise = [[0.0] * 7 for _ in range(7)]
    var = [[[0.0] * 7 for _ in range(7)] for _ in SHARES]
    for q, vals in enumerate(bank.values):
        m, n = bank.maxima[q], len(vals)
        for x in range(7):
            column = [v[x] for v in vals]
            picks = noisy_selection(column, m)
            order = sorted(range(n), key=lambda a: (-column[a], a))
            for o in range(7):
                if o == x:
                    continue
                d = [v[x] - v[o] for v in vals]
                lead_k = [sum(d[a] * pk[a] for a in range(n)) for pk in picks]
                mean_in = sum(lead_k) / m
                # which answers the noise lets through varies from run to run too
                scatter = sum(sum(d[a] * d[a] * pk[a] * (1 - pk[a]) for a in range(n)) for pk in picks) / m
                second_in = sum(t * t for t in lead_k) / m + scatter
                exact = sum(sum(d[a] for a in order[:k]) for k in range(1, m + 1)) / m
                noise[x][o] += mean_in - exact
                mu = sum(d) / n
                pop = sum((t - mu) ** 2 for t in d) / n
                mean_r = mu * (m + 1) / 2
                second_r = sum(k * (n - k) / (n - 1) * pop + k * k * mu * mu for k in range(1, m + 1)) / m
                for si, share in enumerate(SHARES):
                    mean = share * mean_in + (1 - share) * mean_r
                    second = share * second_in + (1 - share) * second_r
                    var[si][x][o] += second - mean * mean
    for si in range(len(SHARES)):
        for x in range(7):
            for o in range(7):
                spread[si][x][o] = math.sqrt(max(var[si][x][o], 0.0))
    return spread, noise


def margin(run, p):
    return run[p][p] - max(run[p][o] for o in range(7) if o != p)


def anneal(bank, settings, rng, steps, polish, t0=25.0):
    """Swaps values between cells, the hotter the earlier (from temperature
    t0), then keeps cooling until every figure holds."""
    state = State(bank, settings)
    by_mark = {}
    for cell in bank.free:
        by_mark.setdefault(bank.marks[cell[0]][cell[1]][cell[2]], []).append(cell)
    fitting = {}  # value -> marks whose range holds it
    for v in VALUE_COUNTS:
        fitting[v] = [m for m, (lo, hi, _) in MARKS.items() if lo <= v <= hi and m in by_mark]
    by_column = [[c for c in bank.free if c[2] == p] for p in range(7)]
    cost = state.cost()
    hot = bank.free
    t1 = 0.05
    for step in range(steps + polish):
        if step % 1000 == 0:
            if step >= steps and state.exact():
                break
            if step % 20000 == 0 and step:
                state.refresh_spread()
                cost = state.cost()
            # Half of the moves start in a column whose figures are still off.
            off = [p for p in range(7) if state.colsum[p] != COLUMN_SUMS[p] or state.hi[p] != HIGHEST[p]
                   or state.lo[p] != LOWEST[p]]
            if (state.deep, state.neg) != (ELLERI_DEEP, ELLERI_NEGATIVE):
                off.append(ELLERI)
            hot = [c for p in sorted(set(off)) for c in by_column[p]] or bank.free
            if step % 200000 == 0:
                print("step %7d  cost %9.1f  meaning %8.1f  figures %7.1f" % (
                    step, cost, state.meaning, state.figures_cost()), file=sys.stderr)
                print("    recognition cost %.1f" % state.recognition_cost(), file=sys.stderr)
                print("    sums %s\n    lowest %s\n    highest %s\n    Elleri %d %d" % (
                    [a - b for a, b in zip(state.colsum, COLUMN_SUMS)], [a - b for a, b in zip(state.lo, LOWEST)],
                    [a - b for a, b in zip(state.hi, HIGHEST)], state.deep, state.neg), file=sys.stderr)
        if step == steps:
            state.weight = 40.0
            cost = state.cost()
        if step < steps:
            temp = t0 * (t1 / t0) ** (step / steps)
        else:  # short cooling rounds, each from a little warmth, until every figure holds
            temp = 4.0 * (t1 / 4.0) ** ((step - steps) % 200000 / 200000)
        cells = hot if rng.random() < 0.5 else bank.free
        if rng.random() < 0.2:
            # The few values that are not multiples of 5 are what sets each
            # figure's last digit, so they get moves of their own, to anywhere.
            while True:
                c1 = bank.free[rng.randrange(len(bank.free))]
                if bank.values[c1[0]][c1[1]][c1[2]] % 5:
                    break
            c2 = cells[rng.randrange(len(cells))]
        else:
            c1 = cells[rng.randrange(len(cells))]
            v1 = bank.values[c1[0]][c1[1]][c1[2]]
            marks = fitting[v1] or list(by_mark)
            group = by_mark[marks[rng.randrange(len(marks))]]
            c2 = group[rng.randrange(len(group))]
        v1 = bank.values[c1[0]][c1[1]][c1[2]]
        if bank.values[c2[0]][c2[1]][c2[2]] == v1:
            continue
        saved = state.swap(c1, c2)
        new = state.cost()
        if new <= cost or rng.random() < math.exp((cost - new) / temp):
            cost = new
        else:
            state.undo(c1, c2, saved)
    return state


def log_chances(state):
    """A smooth stand-in for recognition: for every share and tested people,
    the log of the chance of being ahead of each rival, taking each lead as
    normal with the modelled mean and spread."""
    out = []
    for si, share in enumerate(SHARES):
        row = []
        for x in range(7):
            total = 0.0
            for o in range(7):
                if o != x:
                    z = state.expected_lead(share, x, o) / max(state.spread[si][x][o], 1.0)
                    total += math.log(max(phi(z), 1e-300))
            row.append(total)
        out.append(row)
    return out


def simulated_offsets(bank, chances):
    """The smooth chances of log_chances() are only near the simulated
    recognition: per people, what to add to its smooth chance at the lowest
    share (in log) to have the simulated one, from a run of the simulation."""
    questions = [(bank.maxima[q], bank.values[q]) for q in range(50)]
    simulated = []
    for x in range(7):
        _, recognised = recognition.simulate(questions, x, SHARES[0],
                                             recognition.Generator(recognition.start_for(0, x)))
        simulated.append(max(recognised, 1) / recognition.RUNS)
    print("    simulated at p = %.1f: %s" % (SHARES[0], " ".join("%.1f" % (100 * r) for r in simulated)),
          file=sys.stderr)
    return [math.log(r) - c for r, c in zip(simulated, chances)]


def refine(bank, settings, rng):
    """After the figures hold: swaps of two values within one column, kept
    only when every figure still holds exactly, no value becomes plainly
    wrong and no more values lie outside their marks than before, the
    points by which intended tops are missed do not grow, and no chance at
    the higher shares falls below 95 % (or at all, where it stands below).
    At the lowest share each people but the Elleri has a line (refine_line)
    and a floor (refine_floor): one
    above the floor may fall towards it, one below may not fall. What the
    stage aims at is the Elleri's chance at the lowest share less
    refine_shortfall times what the others lack of their line. Of those
    swaps, one that puts fewer values outside their marks is kept when the
    aim does not fall; any other, when the aim grows by more than
    refine_trade times what the other peoples' chances shrink by. The
    Elleri's column is small, so only where they answer in character do
    they get ahead, and every point they gain there (or lose less of at
    random) counts; a people far above its line gives ground."""
    state = State(bank, settings)
    tops = tops_missed(bank, bank.intent_tops)
    by_column = [[c for c in bank.free if c[2] == p] for p in range(7)]
    floor_share = math.log(settings.refine_floor)
    line = math.log(settings.refine_line)
    kept = 0
    best = offset = None

    def aim(chances):
        """The Elleri's chance, less what the others lack of their line."""
        return chances[ELLERI] - settings.refine_shortfall * sum(
            max(0.0, line - (chances[x] + offset[x])) for x in range(ELLERI))

    for step in range(settings.refine_steps):
        if step % 5000 == 0:
            state.refresh_spread()
            best = log_chances(state)
        if step % 100000 == 0:
            offset = simulated_offsets(bank, best[0])
            print("refine %7d  kept %5d  Elleri %8.3f  outside %d" % (
                step, kept, best[0][ELLERI], meaning_counts(bank)[0]), file=sys.stderr)
        column = by_column[ELLERI if rng.random() < 0.5 else rng.randrange(7)]
        c1 = column[rng.randrange(len(column))]
        c2 = column[rng.randrange(len(column))]
        (q1, a1, p1), (q2, a2, p2) = c1, c2
        v1, v2 = bank.values[q1][a1][p1], bank.values[q2][a2][p2]
        if v1 == v2:
            continue
        m1, m2 = bank.marks[q1][a1][p1], bank.marks[q2][a2][p2]
        out_before = (beyond(m1, v1) > 0) + (beyond(m2, v2) > 0)
        out_after = (beyond(m1, v2) > 0) + (beyond(m2, v1) > 0)
        if out_after > out_before or plainly_wrong(m1, v2) + plainly_wrong(m2, v1) > plainly_wrong(
                m1, v1) + plainly_wrong(m2, v2):
            continue
        saved = state.swap(c1, c2)
        if state.exact() and tops_missed(bank, bank.intent_tops) <= tops:
            new = log_chances(state)
            held = all(new[0][x] >= min(best[0][x], floor_share - offset[x]) - settings.refine_slack
                       for x in range(ELLERI)) and all(
                new[si][x] >= min(best[si][x], -0.05) for si in (1, 2) for x in range(7))
            aim_new, aim_best = aim(new[0]), aim(best[0])
            if out_after < out_before:
                gains = aim_new >= aim_best - settings.refine_give
            else:
                gains = aim_new > aim_best + settings.refine_trade * sum(
                    max(0.0, b - n) for n, b in zip(new[0][:ELLERI], best[0][:ELLERI]))
            if held and gains:
                best = new
                kept += 1
                continue
        state.undo(c1, c2, saved)
    return state


def check(bank, settings):
    counts = Counter(v for qv in bank.values for vec in qv for v in vec)
    if counts != Counter(VALUE_COUNTS):
        fail("the values differ from the table")
    state = State(bank, settings)
    problems = []
    if settings.meaning > 0 and settings.wrong > 0:
        wrong = [(q, a, p) for q, a, p in bank.free if plainly_wrong(bank.marks[q][a][p], bank.values[q][a][p])]
        if wrong:
            problems.append("values that say what their marks do not: " + ", ".join(
                "%d %s) %s %s %d" % (q + 1, "abcdefghijklm"[a], PEOPLE[p], bank.marks[q][a][p],
                                     bank.values[q][a][p]) for q, a, p in wrong))
    if state.colsum != COLUMN_SUMS:
        problems.append("column sums %s" % state.colsum)
    if state.hi != HIGHEST:
        problems.append("highest totals %s" % state.hi)
    if state.lo != LOWEST:
        problems.append("lowest totals %s" % state.lo)
    if (state.deep, state.neg) != (ELLERI_DEEP, ELLERI_NEGATIVE):
        problems.append("Elleri counts %d and %d" % (state.deep, state.neg))
    for p in range(7):
        if margin(state.run, p) < MARGIN_SHARE * HIGHEST[p]:
            problems.append("%s run margin %d" % (PEOPLE[p], margin(state.run, p)))
    for q, a, who in bank.pins:
        v = bank.values[q][a]
        if any(v[o] >= v[who] for o in range(7) if o != who):
            problems.append("%d %s) does not put the %s on top: %s" % (q + 1, "abcdefghijklm"[a], PEOPLE[who], v))
    for q, a, who in bank.bottoms:
        v = bank.values[q][a]
        if any(v[o] <= v[who] for o in range(7) if o != who):
            problems.append("%d %s) does not put the %s at the bottom: %s" % (
                q + 1, "abcdefghijklm"[a], PEOPLE[who], v))
    totals = sheet_totals(bank)
    if not personas_hold(bank, totals):
        problems.append("persona sheets: " + "; ".join(
            "%s %s" % (name, t) for (name, _, _, _), t in zip(bank.sheets, totals)))
    for (q1, a1, p1), (q2, a2, p2) in bank.order:
        if bank.values[q1][a1][p1] > bank.values[q2][a2][p2]:
            problems.append("%d %s) above %d %s) for the %s" % (q1 + 1, "abcdefghijklm"[a1], q2 + 1,
                                                               "abcdefghijklm"[a2], PEOPLE[p1]))
    return state, problems


def report(bank, state, out):
    misfits = 0
    for q in range(50):
        print("\n%d. %s  (max %d)" % (q + 1, bank.texts[q].replace("\n", " / "), bank.maxima[q]), file=out)
        for a, answer in enumerate(bank.answers[q]):
            cells = []
            for p in range(7):
                mark, v = bank.marks[q][a][p], bank.values[q][a][p]
                bad = mark is not None and beyond(mark, v) > 0
                misfits += bad
                wrong = mark is not None and plainly_wrong(mark, v)
                cells.append("%4d%-3s%s" % (v, mark or "=", "#" if wrong else "!" if bad else " "))
            print("  %s) %-42s %s" % ("abcdefghijklm"[a], answer, " ".join(cells)), file=out)
    outside, wrong = meaning_counts(bank)
    print("\nvalues outside their mark's range (!): %d, of them plainly wrong (#): %d" % (outside, wrong), file=out)
    broken = [(q, a, p) for q, a, p in bank.intent_tops
              if any(bank.values[q][a][o] >= bank.values[q][a][p] for o in range(7) if o != p)]
    print("answers whose marks name one people first but whose values do not (of %d): %d %s" % (
        len(bank.intent_tops), len(broken), " ".join("%d%s" % (q + 1, "abcdefghijklm"[a]) for q, a, _ in broken)),
        file=out)
    print("\nruns that favour one people (rows), totals per people (columns):", file=out)
    print("          " + " ".join("%7s" % p[:6] for p in PEOPLE) + "   margin", file=out)
    for p in range(7):
        print("%-9s " % PEOPLE[p] + " ".join("%7d" % x for x in state.run[p])
              + "   %5d (%.0f %%)" % (margin(state.run, p), 100 * margin(state.run, p) / state.run[p][p]),
              file=out)
    print("\nthe persona sheets (personas.py), totals per people:", file=out)
    for (name, who, kind, _), t in zip(bank.sheets, sheet_totals(bank)):
        if who is None:
            tail = "spread %d" % (max(t) - min(t))
        else:
            tail = "lead %.1f %%" % (100.0 * sheet_lead(t, who) / t[who] if t[who] > 0 else float("-inf"))
        print("%-16s " % name + " ".join("%6d" % x for x in t) + "   " + tail, file=out)
    recognition.print_table([(bank.maxima[q], bank.values[q]) for q in range(50)], out)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def write_cpp(bank, path):
    lines = [
        "// SPDX-FileCopyrightText: 2026 Kvarelin developers",
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "",
        "// Generated by tools/bank/balance.py from the texts and intents in",
        "// tools/bank/questions.py. Do not edit by hand: change questions.py and run",
        "//     python3 tools/bank/balance.py",
        "// which writes this file again. Vectors are in the people order",
        "// Vaniar, Noldor, Teleri, Sindar, Nandor, Avari, Elleri.",
        '#include "testing/questionbank.h"',
        "",
        "namespace bank {",
        "namespace {",
        "",
        "// clang-format off",
    ]
    for q in range(50):
        lines.append("// %d: %s" % (q + 1, bank.topics[q]))
        lines.append("constexpr Answer q%d[] = {" % (q + 1))
        width = max(len(cpp_string(a)) for a in bank.answers[q]) + 1
        for a, answer in enumerate(bank.answers[q]):
            vec = ", ".join("%4d" % v for v in bank.values[q][a])
            lines.append("    {%s {%s}}," % ((cpp_string(answer) + ",").ljust(width), vec))
        lines.append("};")
    lines.append("")
    lines.append("constexpr std::array<Question, QuestionCount> all = {{")
    for q in range(50):
        lines.append('    {"Вопрос N%d", %s, %d, q%d},' % (q + 1, cpp_string(bank.texts[q]), bank.maxima[q], q + 1))
    lines += [
        "}};",
        "// clang-format on",
        "",
        "} // namespace",
        "",
        "std::span<const Question, QuestionCount> questions() { return all; }",
        "",
        "} // namespace bank",
        "",
    ]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    args, settings = parse_settings(sys.argv[1:])
    rng = random.Random(settings.start)
    bank = Bank()
    if args.resume:
        for q, (_, vectors) in enumerate(recognition.read_generated(args.resume)):
            bank.values[q] = [list(v) for v in vectors]
        _, problems = check(bank, settings)
        if problems:
            fail("the table to resume from does not hold its figures: " + "; ".join(problems))
    else:
        assign_by_rank(bank, rng)
        anneal(bank, settings, rng, settings.steps, polish=settings.cooling_steps)
    refine(bank, settings, random.Random(settings.refine_start))
    state, problems = check(bank, settings)
    if args.report:
        report(bank, state, sys.stdout)
    if problems:
        fail("the figures do not hold: " + "; ".join(problems))
    if args.dry_run:
        return
    write_cpp(bank, args.out)
    print("wrote %s" % os.path.relpath(args.out, ROOT), file=sys.stderr)


if __name__ == "__main__":
    main()
