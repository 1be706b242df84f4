#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The recognition model is written twice: in tools/bank/recognition.py,
whose tables the balancer steers by and reports, and in
tests/tst_questionbank.cpp, which holds every people to its floor. This runs
both on the bank of src/testing/questionbank.cpp with the same start values
and fails when any count differs, so the tables the balancer prints are the
ones the test checks.

Usage: recognition_models.py QUESTIONBANK_CPP COMMAND...
  COMMAND runs tst_questionbank (with an emulator in front of it where the
  build needs one); only its recognisesEveryPeople rows are run, and their
  floors do not matter here: a row below its floor fails in that test.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "bank"))
import recognition  # noqa: E402

LINE = re.compile(r"(\w+) at p = (\d\.\d): (\d+) of (\d+) runs recognised \([^)]*\); won: (.*)$")


def cpp_counts(command):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(command + ["recognisesEveryPeople"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          env=env, check=False)
    out = {}
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        m = LINE.search(line.rstrip("\r"))
        if m:
            winners = [int(part.split()[1]) for part in m.group(5).split(", ")]
            out[(m.group(1), float(m.group(2)))] = (int(m.group(3)), int(m.group(4)), winners)
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bank = recognition.read_generated(sys.argv[1])
    if len(bank) != 50:
        sys.exit("%s: %d questions read instead of 50" % (sys.argv[1], len(bank)))
    cpp = cpp_counts(sys.argv[2:])
    python = {}
    for share, rows in recognition.table(bank).items():
        for x, (winners, recognised) in enumerate(rows):
            python[(recognition.PEOPLE[x], share)] = (recognised, recognition.RUNS, winners)
    faults = []
    for key in sorted(python, key=lambda k: (k[1], recognition.PEOPLE.index(k[0]))):
        if key not in cpp:
            faults.append("%s at p = %.1f: no counts from the C++ test" % key)
        elif cpp[key] != python[key]:
            faults.append("%s at p = %.1f: C++ %s, Python %s" % (key + (cpp[key], python[key])))
        else:
            print("%s at p = %.1f: %d of %d runs, the same in both" % (key + python[key][:2]))
    if faults:
        sys.exit("the two recognition models differ:\n  " + "\n  ".join(faults))


if __name__ == "__main__":
    main()
