#!/usr/bin/env python3
"""Writes the boss stage records (data/Datas/BossInfo) and their layouts (data/Datas/Boss).

Ten series, BossA to BossJ, STAGES_PER_SERIES stages each. Every stage gets a record
  {"Type", "Number", "HP", "StartBallCount", "PlusBallCount", "Turn"}
and a layout named by its ObjectName ("BossA_007") in the vocabulary of data/Datas/Boss/README.md.

Difficulty d runs from 0 (A-01) to 1 (J-30): two thirds from the stage number, one third from the series;
the balls grow with it. The hit points follow a planned number of volleys (planned_volleys), and the turn
limits come from the pars the autoplay bot measured (tools/boss_par.json, written by tools/boss_table.py)
so that each stage gives its planned rating (planned_stars); data/Datas/Boss/README.md tells how to measure
them again. Later series also bring more of the vocabulary: fixed blocks (B), pillars (C), moving blocks (D),
rotating bars (E), moving bricks (F), moving and rotating obstacles together (G), a dense pillar field (H),
a moving boss (I) and everything at once (J).

Deterministic: the same script always writes the same files. Standard library only.
  python3 tools/make_boss_stages.py            # writes into the repository's data/ folder
  python3 tools/make_boss_stages.py --check    # exits 1 if the committed files differ
  python3 tools/make_boss_stages.py --open-limits   # every stage with a wide limit, to measure the pars
"""
import argparse
import json
import math
import os
import random
import sys

SERIES = "ABCDEFGHIJ"
STAGES_PER_SERIES = 30
COLUMNS, ROWS = 7, 10          # the field, in slots; y counts down from the top wall
BRICK_ROWS = 6                 # bricks live in rows 0..5
DAMAGE_PER_BALL = 4.0          # points a good player's ball takes per volley on a boss field
THREE_STAR_STAGES = 2          # the first stages of every series give three stars
FIRST_STAGES_VOLLEYS = 0.5     # ... and need about a volley
ZERO_STAR_STAGES_IN_LAST_SERIES = 20
MIN_SPARE_TURNS, SPARE_SHARE = 2, 0.2   # turns left over the par at the least
MAX_TURN = 40
SERIES_WEIGHT = {"A": 0.9, "B": 1.4, "C": 1.3, "D": 0.9, "E": 1.2, "F": 1.8, "G": 0.8, "H": 2.3, "I": 2.4, "J": 1.5}
OPEN, OPEN_TURN = "open", 60   # --open-limits: every stage gets this limit, for measuring the pars

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INFO_DIR = os.path.join(ROOT, "data", "Datas", "BossInfo")
PAR_FILE = os.path.join(ROOT, "tools", "boss_par.json")
LAYOUT_DIR = os.path.join(ROOT, "data", "Datas", "Boss")


def r2(v):
    v = round(float(v), 2)
    return 0.0 if v == 0 else v


def difficulty(series_index, number):
    stage = (number - 1) / (STAGES_PER_SERIES - 1)
    return (2.0 * stage + series_index / (len(SERIES) - 1)) / 3.0


def stage_name(letter, number):
    return "%s-%02d" % (letter, number)


def planned_volleys(letter, number):
    """Volleys a good player should need: about one on a series' first stages, rising along the series and
    from series to series (about 7 at A-30, 14 at J-30). Series whose moving pieces make the balls' paths
    hard to read carry fewer points for it."""
    if number <= THREE_STAR_STAGES:
        return FIRST_STAGES_VOLLEYS
    stage = (number - 1) / (STAGES_PER_SERIES - 1)
    series = SERIES.index(letter) / (len(SERIES) - 1)
    return (0.8 + stage * (6.0 + 9.0 * series)) * SERIES_WEIGHT.get(letter, 1.0)


def zero_star_candidates(pars):
    """The stages of a series (after its three-star ones) whose par can be made to give no star, hardest
    first."""
    rest = sorted(range(THREE_STAR_STAGES + 1, STAGES_PER_SERIES + 1), key=lambda n: (-pars[n][0], -n))
    return [n for n in rest if any(star_count(t, pars[n][0]) == 0 for t in range(least_turn(*pars[n]), MAX_TURN + 1))]


def zero_star_counts(candidates):
    """Series letter -> how many of its stages give no star: rising from none in A towards
    ZERO_STAR_STAGES_IN_LAST_SERIES in J, but never more than a series can have, nor more than the next series
    gets (so the stages with a star never become more from one series to the next)."""
    counts = {}
    following = STAGES_PER_SERIES
    for i in reversed(range(len(SERIES))):
        letter = SERIES[i]
        wanted = round(i * ZERO_STAR_STAGES_IN_LAST_SERIES / (len(SERIES) - 1))
        counts[letter] = following = min(wanted, len(candidates[letter]), following)
    return counts


def planned_stars(candidates, zero):
    """The rating a good player should earn on each stage of a series: three on the first stages, none on
    the `zero` hardest ones that can be made so; None on the rest, which get what their plain limit gives, at
    least one star."""
    stars = {n: None for n in range(1, STAGES_PER_SERIES + 1)}
    stars.update({n: 3 for n in range(1, THREE_STAR_STAGES + 1)})
    stars.update({n: 0 for n in candidates[:zero]})
    return stars


def least_turn(par, worst):
    """The smallest limit: a few turns over the par, and no fewer than the most volleys any seed of the bot
    took."""
    return max(par + max(MIN_SPARE_TURNS, math.ceil(SPARE_SHARE * par)), worst)


def star_count(turn, clear_turn):
    """The game's star rating of a clear in clear_turn volleys under a limit of turn."""
    if clear_turn <= 0:
        return 0
    spare = turn - clear_turn
    for stars, tenths in ((3, 9), (2, 6), (1, 3)):
        if spare >= turn * tenths // 10:
            return stars
    return 0


def turn_limit(par, worst, stars, default):
    """The limit under which a clear in `par` volleys earns `stars` (or the nearest rating that can), at
    least least_turn; among those, the one closest to `default`. With stars None: `default` (or least_turn),
    raised until a clear in the par earns a star."""
    least = least_turn(par, worst)
    if stars is None:
        turn = max(default, least)
        while turn < MAX_TURN and star_count(turn, par) == 0:
            turn += 1
        return turn
    for want in sorted(range(4), key=lambda r: (abs(r - stars), -r)):
        fits = [t for t in range(least, MAX_TURN + 1) if star_count(t, par) == want]
        if fits:
            return min(fits, key=lambda t: (abs(t - default), t))
    return max(least, default)


def stage_record(letter, number, d, par, stars):
    balls = round(6 + 24 * d)
    plus = 1 if d < 0.5 else 2
    total_hp = max(12, round(balls * DAMAGE_PER_BALL * planned_volleys(letter, number)))
    boss_hp = max(6, round(total_hp * 0.55))
    default = round(24 - 14 * d)
    if par is None:
        turn = default
    elif par == OPEN:
        turn = OPEN_TURN
    else:
        turn = turn_limit(par[0], par[1], stars, default)
    return {"Type": letter, "Number": number, "HP": boss_hp, "StartBallCount": balls,
            "PlusBallCount": plus, "Turn": turn}, total_hp - boss_hp


class Layout:
    """Collects placements, then writes them grouped into Objects by name."""

    def __init__(self):
        self.placements = []   # (name, (x, y), (sx, sy), move, rotate)

    def add(self, name, pos, scale=(1.0, 1.0), move=None, rotate=None):
        self.placements.append((name, (r2(pos[0]), r2(pos[1])), (r2(scale[0]), r2(scale[1])), move, rotate))

    def to_json(self):
        positions, scales = [], []
        pos_index, scale_index = {}, {}
        groups = {}
        order = []
        for p in self.placements:
            if p[0] not in groups:
                groups[p[0]] = []
                order.append(p[0])
            groups[p[0]].append(p)
        objects, moves, rotates = [], [], []
        placement = 0
        for name in order:
            pis, sis = [], []
            for _, pos, scale, move, rotate in groups[name]:
                if pos not in pos_index:
                    pos_index[pos] = len(positions) // 2
                    positions.extend(pos)
                if scale not in scale_index:
                    scale_index[scale] = len(scales) // 2
                    scales.extend(scale)
                pis.append(pos_index[pos])
                sis.append(scale_index[scale])
                if move:
                    moves.append({"Index": placement, "Value": [r2(v) for v in move[0]], "Duration": r2(move[1])})
                if rotate:
                    rotates.append({"Index": placement, "Duration": r2(rotate)})
                placement += 1
            if all(s == sis[0] for s in sis):
                sis = [] if scales[2 * sis[0]:2 * sis[0] + 2] == [1.0, 1.0] else [sis[0]]
            objects.append({"Name": name, "PositionIndexes": pis, "ScaleIndexes": sis})
        return {"Positions": positions, "Scales": scales, "Objects": objects,
                "MoveAnimations": moves, "RotateAnimations": rotates}


def make_layout(letter, number, d, record, gauge_hp_total, rng):
    lay = Layout()
    free = {(c, r) for c in range(COLUMNS) for r in range(BRICK_ROWS)}

    # The boss: 3 x 2 slots at the top centre; series I moves it sideways.
    boss_move = None
    if letter in "IJ" and number > 3:
        boss_move = ([rng.choice([-1.5, 1.5]), 0.0], 6.0 - 2.0 * d)
    lay.add("Boss", (3.5, 2.0), (3.0, 2.0), move=boss_move)
    for c in (2, 3, 4):
        for r in (1, 2):
            free.discard((c, r))
    if boss_move:  # keep its sweep clear
        for c in range(COLUMNS):
            for r in (1, 2):
                free.discard((c, r))

    # Gauge bricks around it.
    count = min(len(free) - 4, 4 + round(8 * d) + rng.randint(0, 2))
    cells = sorted(free)
    rng.shuffle(cells)
    share = gauge_hp_total / max(1, count)
    moving_bricks = letter in "FJ"
    chosen = cells[:count]
    for c, r in chosen:
        free.discard((c, r))
    for i, (c, r) in enumerate(chosen):
        hp = max(1, round(share * rng.uniform(0.7, 1.3)))
        move = None
        if moving_bricks and i % 3 == 0:
            # Slides into a free neighbouring cell and back; that cell stays empty.
            sides = [dx for dx in (-1, 1) if (c + dx, r) in free]
            if sides:
                dx = rng.choice(sides)
                free.discard((c + dx, r))
                move = ([float(dx), 0.0], rng.uniform(2.5, 4.0))
        lay.add("Gauge_%d" % hp, (c + 0.5, r + 0.5), move=move)

    # Ball pick-ups in free cells: easy stages get more.
    picks = 1 + round(3 * (1 - d))
    rest = [cell for cell in cells if cell in free]
    for c, r in rest[:picks]:
        free.discard((c, r))
        lay.add("Ball", (c + 0.5, r + 0.5))

    # Obstacles in rows 6..7, more with the stage number.
    obstacles = 0 if letter == "A" else 1 + round(3 * d) + (1 if number > 15 else 0)
    kinds = {
        "B": ["block"], "C": ["block", "pillar"], "D": ["mover", "block"], "E": ["bar", "block"],
        "F": ["block", "pillar"], "G": ["mover", "bar"], "H": ["pillar"], "I": ["pillar", "block"],
        "J": ["mover", "bar", "pillar", "block"],
    }.get(letter, [])
    if letter == "H":
        obstacles += 2
    # Obstacles sit in rows 6 and 7, below the bricks; every one reserves the cells it sweeps plus a gap
    # on each side, so balls always find a way through and obstacles never overlap.
    used = set()

    def take(cells_needed):
        margin = {(c + dx, r) for c, r in cells_needed for dx in (-1, 0, 1)}
        if any(not (0 <= c < COLUMNS) for c, _ in cells_needed) or margin & used:
            return False
        used.update(cells_needed)
        used.update(m for m in margin if 0 <= m[0] < COLUMNS)
        return True

    slots = [(c, r) for r in (6, 7) for c in range(COLUMNS)]
    rng.shuffle(slots)

    def place(kind, c, r):
        x, y = c + 0.5, r + 0.5
        if kind == "block":
            if not take([(c, r)]):
                return False
            lay.add("Block", (x, y), (1.0, 0.5))
        elif kind == "pillar":
            if not take([(c, r)]):
                return False
            lay.add("Pillar", (x, y), (0.8, 0.8))
        elif kind == "mover":
            step = 1 if c < 3 else -1
            if not take([(c, r), (c + step, r), (c + 2 * step, r)]):
                return False
            lay.add("Block", (x, y), (1.0, 0.5), move=([2.0 * step, 0.0], rng.uniform(2.0, 4.0) - d))
        elif kind == "bar":
            # A two-slot bar turning about its centre sweeps one slot around it: row 7 only, off the walls.
            if r != 7 or not 1 <= c <= COLUMNS - 2:
                return False
            if not take([(c + dc, rr) for dc in (-1, 0, 1) for rr in (6, 7)]):
                return False
            lay.add("Block", (x, y), (2.0, 0.3), rotate=rng.choice([-1, 1]) * rng.uniform(3.0, 6.0))
        return True

    for i in range(obstacles):
        kind = kinds[i % len(kinds)]
        for c, r in slots:
            if place(kind, c, r):
                break
    return lay.to_json()


def load_pars(path):
    """Stage name -> (par, worst): the volleys the bot needs with the table's seed, and the most it took over
    all the seeds it was measured with."""
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        raw = json.load(f)
    pars = {}
    for name, v in raw.items():
        pair = v if isinstance(v, list) else [v, v]
        if len(pair) != 2 or not all(isinstance(x, int) and x >= 1 for x in pair) or pair[1] < pair[0]:
            raise SystemExit("%s: %s: a par is [volleys, most volleys], whole numbers from 1" % (path, name))
        pars[name] = tuple(pair)
    return pars


def build(pars, open_limits=False):
    numbers = range(1, STAGES_PER_SERIES + 1)
    known = {letter: {n: pars.get(stage_name(letter, n)) for n in numbers} for letter in SERIES}
    candidates = {}
    for letter in SERIES:
        planned = {n: (round(planned_volleys(letter, n)),) * 2 for n in numbers}
        candidates[letter] = zero_star_candidates({n: known[letter][n] or planned[n] for n in numbers})
    zero = zero_star_counts(candidates)
    files = {}
    for s, letter in enumerate(SERIES):
        stars = planned_stars(candidates[letter], zero[letter])
        for number in numbers:
            rng = random.Random("Boss%s_%03d" % (letter, number))
            d = difficulty(s, number)
            par = OPEN if open_limits else known[letter][number]
            record, gauge_hp = stage_record(letter, number, d, par, stars[number])
            name = "Boss%s_%03d" % (letter, number)
            files[os.path.join(INFO_DIR, name + ".json")] = json.dumps(record) + "\n"
            layout = make_layout(letter, number, d, record, gauge_hp, rng)
            files[os.path.join(LAYOUT_DIR, name + ".json")] = json.dumps(layout, separators=(",", ":")) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    parser.add_argument("--open-limits", action="store_true",
                        help="give every stage a limit of %d turns (to measure the pars with tools/boss_table.py)"
                        % OPEN_TURN)
    parser.add_argument("--pars", default=PAR_FILE, help="the pars to set the turn limits from")
    args = parser.parse_args()
    files = build(load_pars(args.pars), args.open_limits)
    if args.check:
        stale = [p for p, text in files.items()
                 if not os.path.exists(p) or open(p, encoding="utf-8").read() != text]
        for p in stale:
            print("out of date:", os.path.relpath(p, ROOT))
        return 1 if stale else 0
    os.makedirs(INFO_DIR, exist_ok=True)
    os.makedirs(LAYOUT_DIR, exist_ok=True)
    for path, text in files.items():
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d stage records and %d layouts" % (len(files) // 2, len(files) // 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
