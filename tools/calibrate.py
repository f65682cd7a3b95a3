#!/usr/bin/env python3
"""Sets each building's star thresholds from bot play and writes docs/balance.md.

Builds the release torvane-sim, plays every building in assets/buildings/ with
the casual and the expert bot over many seeds (in parallel), and picks the
three thresholds so that the casual bot usually earns one or two stars and the
expert bot usually, but not always, three. The thresholds are written into
the building files (only their "stars" line changes) and the table of results
into docs/balance.md. Runs that crash or never reach the level's end are
listed there with the command that reproduces them.

    tools/calibrate.py                      # build, play, write files and table
    tools/calibrate.py --seeds 60 --jobs 8
    tools/calibrate.py --dry-run            # report only, change no file
    tools/calibrate.py --build-dir build/mine   # a private Release build
"""
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BOTS = ("casual", "expert")

# Shares the thresholds aim at (see pick_thresholds).
CASUAL_ONE_STAR = 0.85    # casual runs that should reach one star
CASUAL_THREE_STAR = 0.10  # casual runs that may reach three
EXPERT_THREE_STAR = 0.75  # expert runs that should reach three (and a quarter not)


def build(build_dir):
    """Configures (if needed) and builds torvane-sim in Release; returns its path."""
    if build_dir is None:
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "--target", "torvane-sim"], cwd=ROOT,
                       check=True, stdout=subprocess.DEVNULL)
        build_dir = ROOT / "build" / "release"
    else:
        build_dir = Path(build_dir).resolve()
        if not (build_dir / "CMakeCache.txt").exists():
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DTORVANE_TESTS=OFF"], check=True,
                           stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "torvane-sim"], check=True,
                       stdout=subprocess.DEVNULL)
    return build_dir / "src" / "main" / "torvane-sim"


def play(sim, building, bot, seed, seconds):
    """One headless level; the summary record, or a crash description."""
    cmd = [str(sim), "--building", str(building.relative_to(ROOT)), "--bot", bot, "--seed", str(seed),
           "--seconds", str(seconds)]
    proc = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
    summary = None
    for line in reversed(proc.stdout.splitlines()):
        if '"summary"' in line:
            summary = json.loads(line)
            break
    result = {"building": building.name, "bot": bot, "seed": seed, "cmd": " ".join(cmd)}
    if proc.returncode != 0 or summary is None:
        tail = (proc.stderr.strip().splitlines() or ["no output"])[-1]
        result["crash"] = "exit %d: %s" % (proc.returncode, tail[:200])
    else:
        result.update(total=summary["total"], ended=summary["gameOver"])
    return result


def quantile(values, q):
    """The value at share q of the sorted list (lower one)."""
    s = sorted(values)
    return s[min(len(s) - 1, max(0, int(q * len(s))))]


def pick_thresholds(casual, expert):
    """[one, two, three] stars: ascending integers from 1.

    Runs lost at -10 (or ending at 0 or below) earn no star whatever the thresholds,
    so the shares are taken among the runs that scored, where thresholds matter."""
    casual = [t for t in casual if t > 0] or [1]
    expert = [t for t in expert if t > 0] or [1]
    one = max(1, quantile(casual, 1 - CASUAL_ONE_STAR))
    # Three stars: most expert runs, few casual ones; where the two overlap, the
    # expert side wins up to its median so that three stars stay reachable.
    three = max(quantile(expert, 1 - EXPERT_THREE_STAR), quantile(casual, 1 - CASUAL_THREE_STAR) + 1)
    three = min(three, quantile(expert, 0.5))
    three = max(three, one + 2)
    two = min(max(quantile(casual, 0.5), one + 1), three - 1)
    return [one, two, three]


def stars_of(total, thresholds):
    return sum(1 for t in thresholds if total >= t)


def shares(totals, thresholds):
    n = len(totals)
    return [sum(1 for t in totals if stars_of(t, thresholds) == k) / n if n else 0 for k in range(4)]


def set_stars(path, thresholds):
    text = path.read_text()
    new, count = re.subn(r'"stars": \[[^\]]*\]', '"stars": ' + json.dumps(thresholds), text, count=1)
    if count != 1:
        sys.exit("%s: no \"stars\" field to set" % path)
    path.write_text(new)


def percent(x):
    return "%d%%" % round(100 * x)


def write_table(doc, rows, problems, args):
    lines = [
        "# Balance",
        "",
        "Star thresholds of the ten buildings, set from bot play by `tools/calibrate.py`: each",
        "building is played headless (`torvane-sim --bot casual|expert --seed N --seconds %d`)" % args.seconds,
        "for seeds 1 to %d with each bot. The thresholds aim at: the casual bot reaching one star in" % args.seeds,
        "about %s of its runs and three stars in at most %s; the expert bot reaching three stars in"
        % (percent(CASUAL_ONE_STAR), percent(CASUAL_THREE_STAR)),
        "about %s (never all: a perfect record is for people). Where the two bots' scores overlap, three"
        % percent(EXPERT_THREE_STAR),
        "stars go no higher than the expert median. The shares are aimed at among the runs that scored",
        "above 0: a run lost at −10 earns no star whatever the thresholds.",
        "",
        "Regenerate after changes to the buildings, the bots or the scoring:",
        "",
        "    tools/calibrate.py                       # builds build/release, rewrites stars and this page",
        "    tools/calibrate.py --build-dir build/mine --seeds 60 --jobs 8",
        "    tools/calibrate.py --dry-run             # print only",
        "",
        "Stars columns give the share of runs ending with 0 / 1 / 2 / 3 stars; *ended* is the share",
        "of runs in which the level reached its end (third VIP or −10) within the time.",
        "",
        "| # | Building | Stars | Casual median | Casual 0/1/2/3 ★ | Casual ended | Expert median | Expert 0/1/2/3 ★ | Expert ended |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    for r in rows:
        lines.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            r["index"], r["name"], ", ".join(map(str, r["stars"])),
            r["casual_median"], " / ".join(percent(x) for x in r["casual_shares"]), percent(r["casual_ended"]),
            r["expert_median"], " / ".join(percent(x) for x in r["expert_shares"]), percent(r["expert_ended"])))
    lines += ["", "## Runs that crashed or did not end", ""]
    if problems:
        lines += ["- %s, %s bot, seed %d: %s  \n  `%s`" % (p["building"], p["bot"], p["seed"], p["why"], p["cmd"])
                  for p in problems]
    else:
        lines.append("None.")
    doc.write_text("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=40, help="seeds 1..N per building and bot (default 40)")
    ap.add_argument("--seconds", type=int, default=900, help="time limit of one run (default 900)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 2), help="parallel runs")
    ap.add_argument("--build-dir", help="a Release build directory of your own (default: the release preset)")
    ap.add_argument("--sim", help="use this torvane-sim, build nothing")
    ap.add_argument("--only", default="[0-9][0-9]_*", help="building files to play, a glob (default all)")
    ap.add_argument("--dry-run", action="store_true", help="print the results, change no file")
    args = ap.parse_args()

    sim = Path(args.sim).resolve() if args.sim else build(args.build_dir)
    buildings = sorted((ROOT / "assets" / "buildings").glob(args.only + ".json"))
    subprocess.run([str(sim), "--validate", *map(str, buildings)], check=True, stdout=subprocess.DEVNULL)

    jobs = [(b, bot, seed) for b in buildings for bot in BOTS for seed in range(1, args.seeds + 1)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for r in pool.map(lambda j: play(sim, *j, args.seconds), jobs):
            results.append(r)

    rows, problems = [], []
    for b in buildings:
        mine = [r for r in results if r["building"] == b.name]
        for r in mine:
            if "crash" in r:
                problems.append(dict(r, why=r["crash"]))
            elif not r["ended"]:
                problems.append(dict(r, why="did not end within %d s (total %d)" % (args.seconds, r["total"])))
        totals = {bot: [r["total"] for r in mine if r["bot"] == bot and "crash" not in r] for bot in BOTS}
        if not totals["casual"] or not totals["expert"]:
            print("%s: no finished runs of both bots; thresholds left as they are" % b.name, file=sys.stderr)
            continue
        stars = pick_thresholds(totals["casual"], totals["expert"])
        played = {bot: [r for r in mine if r["bot"] == bot and "crash" not in r] for bot in BOTS}
        row = {"index": int(b.name[:2]), "name": json.loads(b.read_text())["name"], "stars": stars}
        for bot in BOTS:
            row[bot + "_median"] = statistics.median(totals[bot])
            row[bot + "_shares"] = shares(totals[bot], stars)
            row[bot + "_ended"] = sum(1 for r in played[bot] if r["ended"]) / len(played[bot])
        rows.append(row)
        print("%-22s stars %-14s casual median %5s %s   expert median %5s %s" % (
            b.name, stars, row["casual_median"], "/".join(percent(x) for x in row["casual_shares"]),
            row["expert_median"], "/".join(percent(x) for x in row["expert_shares"])))
        if not args.dry_run:
            set_stars(b, stars)
    for p in problems:
        print("PROBLEM %s %s seed %d: %s\n  %s" % (p["building"], p["bot"], p["seed"], p["why"], p["cmd"]))

    if not args.dry_run:
        subprocess.run([str(sim), "--validate", *map(str, buildings)], check=True, stdout=subprocess.DEVNULL)
        if args.only == ap.get_default("only"):
            write_table(ROOT / "docs" / "balance.md", rows, problems, args)
        else:
            print("only some buildings played: docs/balance.md left as it is")
    return 1 if any("crash" in p for p in problems) else 0


if __name__ == "__main__":
    sys.exit(main())
