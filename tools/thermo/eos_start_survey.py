#!/usr/bin/python3
"""Which random liquids get another SRK / Peng-Robinson bubble point from
another start: each liquid of eos_random_check.py's generator from -250, -100,
-10, 50, 200, 500, 1000 and 1500 degC and from the ideal (Wilson K) estimate.
Needs no checker, so it runs through many liquids quickly; the ones it prints
(as driver input lines, with every start's answer) are for
eos_random_check.py's checker to judge.

Run: python3 tools/thermo/eos_start_survey.py DRIVER SEED [COUNT]
(DRIVER: eos_random_driver, built as its head says.)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import eos_random_check as rc  # noqa: E402

STARTS = [-250.0, -100.0, -10.0, 50.0, 200.0, 500.0, 1000.0, 1500.0]


def main():
    driver, seed = sys.argv[1], int(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
    todo = rc.cases(seed, count)
    per = len(STARTS) + 1
    answers = rc.run_driver(driver, [rc.with_start(c, t) for c in todo for t in STARTS + [rc.wilson_start(c)]])
    differ = 0
    for n, case in enumerate(todo):
        mine = answers[per * n:per * (n + 1)]
        if rc.same_answers(mine):
            continue
        differ += 1
        shown = " ".join(f"{t:.6f}/{s}" for t, s in mine)
        print(f"{n}: {shown}\n    {rc.line(case)}", flush=True)
    print(f"{differ} of {count} liquids differ between starts (seed {seed}; status 0 converged, 6 no bubble point)")


if __name__ == "__main__":
    main()
