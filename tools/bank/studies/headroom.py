#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How well could any bank recognise the Elleri under the fixed figures?

Starts from the generated bank and balances it again with the meaning of
the answers left out altogether: no marks, no intended tops, no pinned
answers, no persona sheets, only the fixed rows, the figures of the table and the recognition
model, with a larger lead wanted for the Elleri at the lowest share and a
smaller one for the others. Prints the recognition tables of the result and
writes nothing: the result answers what the figures allow, not what the
answers say. The generator starts from a fixed value, so a run repeats.

Usage: python3 tools/bank/studies/headroom.py [options] [questionbank.cpp]
  --elleri-lead, --lead and --nandor-lead set the wanted leads in standard
  deviations at p = 0.3 (default 5.0, 1.7, 1.8), --steps the number of
  steps (default 400000), --start the generator's start value (default 12).
"""

import argparse
import dataclasses
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import balance  # noqa: E402
import recognition  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="What the figures alone allow for recognising the Elleri.")
    parser.add_argument("bank", nargs="?", default=os.path.join(balance.ROOT, "src", "testing", "questionbank.cpp"))
    parser.add_argument("--elleri-lead", type=float, default=5.0)
    parser.add_argument("--lead", type=float, default=1.7)
    parser.add_argument("--nandor-lead", type=float, default=1.8)
    parser.add_argument("--steps", type=int, default=400000)
    parser.add_argument("--start", type=int, default=12)
    args = parser.parse_args()
    defaults = balance.Settings()
    settings = dataclasses.replace(defaults, meaning=0.0, intent=0.0, elleri_lead=args.elleri_lead,
                                   nandor_lead=args.nandor_lead, lead=(args.lead,) + defaults.lead[1:])
    bank = balance.Bank()
    bank.pins, bank.bottoms, bank.order = [], [], []
    bank.sheets, bank.sheets_of = [], {}
    for q, (_, vectors) in enumerate(recognition.read_generated(args.bank)):
        bank.values[q] = [list(v) for v in vectors]
    rng = random.Random(args.start)
    # Cool from a low temperature: the figures hold at the start and stay near.
    balance.anneal(bank, settings, rng, args.steps, polish=3 * args.steps, t0=5.0)
    _, problems = balance.check(bank, settings)
    if problems:
        balance.fail("the figures do not hold: " + "; ".join(problems))
    recognition.print_table([(bank.maxima[q], bank.values[q]) for q in range(50)], sys.stdout)


if __name__ == "__main__":
    main()
