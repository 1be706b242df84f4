#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How well could any bank recognise the Elleri under the fixed figures?

Starts from the generated bank and balances it again with the meaning of
the answers left out altogether: no marks, no intended tops, no pinned
answers, only the fixed rows, the figures of the table and the recognition
model, with a larger lead wanted for the Elleri at the lowest share and a
smaller one for the others. Prints the recognition tables of the result and
writes nothing: the result answers what the figures allow, not what the
answers say. The generator starts from a fixed value, so a run repeats.

Usage: python3 tools/bank/headroom.py [questionbank.cpp]
  HEADROOM_ELLERI, HEADROOM_LEAD and HEADROOM_NANDOR set the wanted leads in
  standard deviations at p = 0.3 (default 5.0, 1.7, 1.8), HEADROOM_STEPS the
  number of steps (default 400000), HEADROOM_START the generator's start.
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import balance  # noqa: E402
import recognition  # noqa: E402


def main():
    balance.MEANING_WEIGHT = 0.0
    balance.INTENT_WEIGHT = 0.0
    balance.ELLERI_LEAD = float(os.environ.get("HEADROOM_ELLERI", 5.0))
    balance.NANDOR_LEAD = float(os.environ.get("HEADROOM_NANDOR", 1.8))
    balance.LEAD_SPREADS = (float(os.environ.get("HEADROOM_LEAD", 1.7)),) + balance.LEAD_SPREADS[1:]
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(balance.ROOT, "src", "testing", "questionbank.cpp")
    bank = balance.Bank()
    bank.pins, bank.order = [], []
    for q, (_, vectors) in enumerate(recognition.read_generated(path)):
        bank.values[q] = [list(v) for v in vectors]
    steps = int(os.environ.get("HEADROOM_STEPS", 400000))
    rng = random.Random(int(os.environ.get("HEADROOM_START", 12)))
    # Cool from a low temperature: the figures hold at the start and stay near.
    balance.anneal(bank, rng, steps, polish=3 * steps, t0=5.0)
    _, problems = balance.check(bank)
    if problems:
        balance.fail("the figures do not hold: " + "; ".join(problems))
    recognition.print_table([(bank.maxima[q], bank.values[q]) for q in range(50)], sys.stdout)


if __name__ == "__main__":
    main()
