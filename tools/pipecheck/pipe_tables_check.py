#!/usr/bin/env python3
"""Compares the ASME pipe table of src/case/asme_pipe_table.cpp (inch
dimensions) with the metric pipe dimensions of python3-fluids, entry by
entry, both ways: a wall in one that the other lacks, and a wall or outside
diameter that differs by more than the metric tables' rounding.

    apt-get install python3-fluids
    /usr/bin/python3 tools/pipecheck/pipe_tables_check.py [path/to/asme_pipe_table.cpp]

A developer tool only: neither the build nor the tests use it. Exit status 1
when anything disagrees.
"""
import os
import re
import sys

import fluids.piping as fp

SCHEDULES = ["5S", "10S", "10", "20", "30", "40S", "STD", "40", "60", "80S", "XS", "80", "100", "120", "140",
             "160", "XXS"]
# The schedule's lists in fluids: NPS list, outside diameters, walls (mm).
FLUIDS = {s: (f"NPS{s}", f"S{s}o", f"S{s}t") for s in ["10", "20", "30", "40", "60", "80", "100", "120", "140",
                                                       "160"]}
FLUIDS.update({s: (f"NPS{s}", f"{s}o", f"{s}t") for s in ["STD", "XS", "XXS"]})
FLUIDS.update({f"{n}S": (f"NPSS{n}", f"SS{n}o", f"SS{n}t") for n in ["5", "10", "40", "80"]})

# The metric tables give walls to 0.01 mm; outside diameters to 0.1 mm up to
# NPS 12 (the stainless table 0.1 mm more at 10 and 12 IN: 273.1, 323.9) and
# to whole millimetres from NPS 14 (457 for 457.2).
WALL_MM = 0.0051 + 0.0005
OD_MM = 0.5

# Differences the published tables themselves show: the inch and the metric
# columns of the same entry, rounded each their own way.
KNOWN = {
    ("1 1/2 IN", "XXS"): "0.400 in is 10.16 mm; the metric table prints 10.15 mm",
}


def nps_of(name):
    parts = name.replace(" IN", "").split()
    total = 0.0
    for p in parts:
        if "/" in p:
            a, b = p.split("/")
            total += int(a) / int(b)
        else:
            total += int(p)
    return total


def read_table(path):
    rows = {}
    pattern = re.compile(r'\{"([^"]+)",\s*(\d+),\s*\{([^}]*)\}\}')
    with open(path, encoding="utf-8") as f:
        for m in pattern.finditer(f.read()):
            walls = [int(x) for x in m.group(3).split(",")]
            assert len(walls) == len(SCHEDULES), m.group(1)
            rows[nps_of(m.group(1))] = (m.group(1), int(m.group(2)), walls)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src", "case", "asme_pipe_table.cpp")
    rows = read_table(path)
    problems = 0
    checked = 0
    for k, schedule in enumerate(SCHEDULES):
        nps_name, od_name, t_name = FLUIDS[schedule]
        nps, od, t = (getattr(fp, n) for n in (nps_name, od_name, t_name))
        theirs = {n: (o, w) for n, o, w in zip(nps, od, t) if 0.5 <= n <= 48}
        for n, (name, od_mils, walls) in sorted(rows.items()):
            ours = walls[k]
            if n not in theirs:
                if ours:
                    print(f"{name} {schedule}: ours {ours / 1000:.3f} in, python3-fluids has none")
                    problems += 1
                continue
            o, w = theirs[n]
            if not ours:
                print(f"{name} {schedule}: ours none, python3-fluids {w} mm ({w / 25.4:.4f} in)")
                problems += 1
                continue
            checked += 1
            if (name, schedule) in KNOWN:
                print(f"{name} {schedule}: known, {KNOWN[(name, schedule)]}")
            elif abs(ours * 0.0254 - w) > WALL_MM:
                print(f"{name} {schedule}: wall ours {ours / 1000:.3f} in = {ours * 0.0254:.3f} mm, "
                      f"python3-fluids {w} mm")
                problems += 1
            if abs(od_mils * 0.0254 - o) > OD_MM:
                print(f"{name} {schedule}: OD ours {od_mils / 1000:.3f} in = {od_mils * 0.0254:.2f} mm, "
                      f"python3-fluids {o} mm")
                problems += 1
        for n in sorted(theirs):
            if n not in rows:
                print(f"NPS {n} {schedule}: python3-fluids has it, ours has no such size")
                problems += 1
    print(f"{checked} walls compared, {problems} disagreements")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
