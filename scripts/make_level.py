#!/usr/bin/env python3
"""Writes a level file from a road described as straights and arcs.

The road is a corridor of walls `width` apart around a centre line that
starts at the spawn heading +z; the file's path is that centre line, the
finish zone sits at its end facing along it, and each gift stands on it at
the distance given. Used for the levels whose road is a plain corridor:

  scripts/make_level.py 1 > assets/levels/level01.json

Segments: ("straight", metres) and ("arc", radius, degrees), degrees > 0
turning right (toward +x), < 0 left.
"""
import json
import math
import sys

LEVELS = {
    1: dict(title="First run", width=12.8, gifts=[],
            road=[("straight", 18), ("arc", 70, 18), ("straight", 26)]),
    2: dict(title="Long sweep", width=12.4, gifts=[],
            road=[("straight", 16), ("arc", 80, -22), ("straight", 12), ("arc", 80, 22), ("straight", 26)]),
    3: dict(title="Easy bend", width=11.8, gifts=[8],
            road=[("straight", 40), ("arc", 34, 32), ("straight", 26)]),
}


def centre_line(road, step=2.0):
    """Points (x, z, heading) every `step` metres or less, spawn first."""
    x, z, h = 0.0, 0.0, 0.0
    points = [(x, z, h)]
    for seg in road:
        if seg[0] == "straight":
            n = max(1, math.ceil(seg[1] / 20.0))  # long straights need few points
            for _ in range(n):
                x += math.sin(h) * seg[1] / n
                z += math.cos(h) * seg[1] / n
                points.append((x, z, h))
        else:
            radius, turn = seg[1], math.radians(seg[2])
            length = radius * abs(turn)
            n = max(2, math.ceil(length / step))
            for _ in range(n):
                h_mid = h + turn / n / 2
                chord = 2 * radius * math.sin(abs(turn) / n / 2)
                x += math.sin(h_mid) * chord
                z += math.cos(h_mid) * chord
                h += turn / n
                points.append((x, z, h))
    return points


def at_distance(points, s):
    for (x0, z0, h0), (x1, z1, h1) in zip(points, points[1:]):
        d = math.hypot(x1 - x0, z1 - z0)
        if s <= d:
            t = s / d
            return x0 + t * (x1 - x0), z0 + t * (z1 - z0)
        s -= d
    return points[-1][0], points[-1][1]


def r2(v):
    return round(v, 2) + 0.0


def level(number):
    design = LEVELS[number]
    pts = centre_line(design["road"])
    half = design["width"] / 2
    # The corridor runs 6 m past both ends.
    first = (pts[0][0] - 6 * math.sin(pts[0][2]), pts[0][1] - 6 * math.cos(pts[0][2]), pts[0][2])
    last = (pts[-1][0] + 6 * math.sin(pts[-1][2]), pts[-1][1] + 6 * math.cos(pts[-1][2]), pts[-1][2])
    ends = [first] + pts + [last]

    def side(p, sign):  # sign -1 left, +1 right of the heading
        x, z, h = p
        return [r2(x + sign * half * math.cos(h)), r2(z - sign * half * math.sin(h))]

    left = [side(p, -1) for p in ends]
    right = [side(p, 1) for p in reversed(ends)]
    wall = left + right + [left[0]]
    end = pts[-1]
    return {
        "level": number,
        "title": design["title"],
        "spawn": {"position": [0, 0.1, 0], "yaw": 0},
        "finish": {"position": [r2(end[0]), 1.5, r2(end[1])], "size": [8, 3, 6], "yaw": r2(math.degrees(end[2]))},
        "walls": [{"points": wall}],
        "barriers": [],
        "gifts": [{"position": [r2(at_distance(pts, s)[0]), 0.75, r2(at_distance(pts, s)[1])]} for s in design["gifts"]],
        "path": [[r2(x), r2(z)] for x, z, _ in pts],
    }


def dump(data):
    # One key a line, points eight to a line, as the hand-written files are.
    def points(ps, indent):
        rows = [", ".join(json.dumps(p) for p in ps[i:i + 8]) for i in range(0, len(ps), 8)]
        return (",\n" + indent).join(rows)
    out = ["{", f'  "level": {data["level"]},', f'  "title": {json.dumps(data["title"])},',
           f'  "spawn": {json.dumps(data["spawn"])},', f'  "finish": {json.dumps(data["finish"])},',
           '  "walls": [', '    {"points": [', "      " + points(data["walls"][0]["points"], "      "), "    ]}", "  ],",
           '  "barriers": [],']
    if data["gifts"]:
        out.append(f'  "gifts": {json.dumps(data["gifts"])},')
    out += ['  "path": [', "    " + points(data["path"], "    "), "  ]", "}"]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 2 or not sys.argv[1].isdigit() or int(sys.argv[1]) not in LEVELS:
        sys.exit(f"usage: make_level.py N   (N one of {sorted(LEVELS)})")
    sys.stdout.write(dump(level(int(sys.argv[1]))))
