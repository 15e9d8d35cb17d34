#!/usr/bin/env python3
"""Plays every boss stage with the autoplay bot and prints the difficulty table.

Builds the game (Release, in a build folder of its own), runs `quellbrand --headless --autoplay --boss STAGE`
for every stage record in data/Datas/BossInfo (at most four games at once; each in a scratch data folder),
and prints per series: stages, cleared within the turn limit, at least one star, three stars and the mean
volleys of the cleared runs, then every stage the bot did not clear. The table goes into README.md.
  python3 tools/boss_table.py                   # build, play all stages, print the table
  python3 tools/boss_table.py --no-build A-01 J-30
  python3 tools/boss_table.py --json out.json   # also keep every stage's summary
  python3 tools/boss_table.py --seed 1 2 3 --write-pars tools/boss_par.json   # after --open-limits
Standard library only. Exits 1 when a game fails to start or ends without a summary.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INFO_DIR = os.path.join(ROOT, "data", "Datas", "BossInfo")
MAX_JOBS = 4  # the machine is shared


def stage_records():
    records = []
    for name in sorted(os.listdir(INFO_DIR)):
        if name.endswith(".json"):
            with open(os.path.join(INFO_DIR, name), encoding="utf-8") as f:
                records.append(json.load(f))
    records.sort(key=lambda r: (r["Type"], r["Number"]))
    return records


def stage_name(record):
    return "%s-%02d" % (record["Type"], record["Number"])


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DQUELLBRAND_BUILD_TESTS=OFF", "-DQUELLBRAND_BUILD_BENCH=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(MAX_JOBS), "--target", "quellbrand"], check=True)


def play(binary, name, seed, scratch):
    data_dir = os.path.join(scratch, name)
    cmd = [binary, "--headless", "--mute", "--autoplay", "--boss", name, "--seed", str(seed),
           "--data-dir", data_dir, "--log-level", "off"]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
    shutil.rmtree(data_dir, ignore_errors=True)
    lines = [line for line in proc.stdout.splitlines() if line.startswith("{")]
    if proc.returncode != 0 or not lines:
        return name, None, (proc.stderr.strip() or proc.stdout.strip())[-400:]
    return name, json.loads(lines[-1]), None


def table(records, results):
    rows = ["| series | stages | cleared | ≥1 star | 3 stars | mean volleys |", "|---|---|---|---|---|---|"]
    for letter in sorted({r["Type"] for r in records}):
        mine = [results[stage_name(r)] for r in records if r["Type"] == letter and stage_name(r) in results]
        cleared = [s for s in mine if s.get("cleared")]
        mean = sum(s["turns"] for s in cleared) / len(cleared) if cleared else 0.0
        rows.append("| %s | %d | %d | %d | %d | %.1f |" % (
            letter, len(mine), len(cleared), sum(1 for s in mine if s.get("stars", 0) >= 1),
            sum(1 for s in mine if s.get("stars", 0) == 3), mean))
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stages", nargs="*", help="stages to play (A-01 …); default: all")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-boss-table"))
    parser.add_argument("--no-build", action="store_true", help="use the binary already in the build folder")
    parser.add_argument("--seed", type=int, nargs="+", default=[1],
                        help="seeds of the bot (the table is the first one's; the pars are the most volleys over all)")
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help="games at once (1 to %d)" % MAX_JOBS)
    parser.add_argument("--json", help="write every stage's summary to this file")
    parser.add_argument("--write-pars", metavar="FILE",
                        help="write the volleys of every cleared stage (the pars the stage generator reads)")
    args = parser.parse_args()
    if not 1 <= args.jobs <= MAX_JOBS:
        parser.error("--jobs must be between 1 and %d" % MAX_JOBS)

    records = stage_records()
    if args.stages:
        wanted = {s.upper() for s in args.stages}
        unknown = wanted - {stage_name(r) for r in records}
        if unknown:
            parser.error("no such stage: " + ", ".join(sorted(unknown)))
        records = [r for r in records if stage_name(r) in wanted]
    if not args.no_build:
        build(args.build_dir)
    binary = os.path.join(args.build_dir, "bin", "quellbrand")
    if not os.access(binary, os.X_OK):
        parser.error("no game at %s (build it, or leave out --no-build)" % binary)

    runs, failures = {seed: {} for seed in args.seed}, []
    with tempfile.TemporaryDirectory(prefix="boss-table-") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            jobs = {pool.submit(play, binary, stage_name(r), seed, os.path.join(scratch, str(seed))): seed
                    for seed in args.seed for r in records}
            for job in concurrent.futures.as_completed(jobs):
                name, summary, error = job.result()
                if summary is None:
                    failures.append((name, error))
                else:
                    runs[jobs[job]][name] = summary
    results = runs[args.seed[0]]

    print(table(records, results))
    limits = {stage_name(r): r["Turn"] for r in records}
    missed = [n for n in sorted(results) if not results[n].get("cleared")]
    print()
    print("not cleared: " + (", ".join("%s (%d turns)" % (n, limits[n]) for n in missed) if missed else "none"))
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({n: dict(results[n], turnLimit=limits[n]) for n in sorted(results)}, f, indent=1)
    if args.write_pars:
        pars, unclear = {}, []
        for r in records:
            name = stage_name(r)
            mine = [runs[seed].get(name) for seed in args.seed]
            if all(m and m.get("cleared") for m in mine):
                pars[name] = [mine[0]["turns"], max(m["turns"] for m in mine)]
            else:
                unclear.append(name)
        with open(args.write_pars, "w", encoding="utf-8", newline="\n") as f:
            f.write("{\n" + ",\n".join('"%s": [%d, %d]' % (n, *pars[n]) for n in sorted(pars)) + "\n}")
            f.write("\n")
        if unclear:
            print("no par (not cleared with every seed): " + ", ".join(unclear))
    for name, error in sorted(failures):
        print("failed: %s: %s" % (name, error), file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
