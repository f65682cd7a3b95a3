#!/usr/bin/env python3
"""Sets each building's star thresholds from bot play and writes docs/balance.md.

Builds the release torvane-sim, plays every building in assets/buildings/ with
the casual and the expert bot over many seeds (in parallel), and picks the
three thresholds so that the casual bot usually earns one or two stars and the
expert bot usually, but not always, three. The thresholds are written into
the building files (only their "stars" line changes) and the figures into
docs/balance.md, below its "## Figures" heading (the text above it is written by
hand and kept). The aims the figures miss are listed there too, and so are the
runs that crash or never reach the level's end, with the command that
reproduces them.

    tools/calibrate.py                      # build, play, write files and table
    tools/calibrate.py --seeds 60 --jobs 6
    tools/calibrate.py --dry-run            # report only, change no file
    tools/calibrate.py --build-dir build/mine   # a private Release build
    tools/calibrate.py --only '0[1-3]_*' --dry-run   # a few buildings, quickly

Runs are remembered in build/calibrate-runs.json by the torvane-sim they ran on and
the building file as it plays (its star thresholds left out, as they change nothing
in play): after a change to one building only that building is played again.
--fresh forgets them.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BOTS = ("casual", "expert")
FIGURES = "## Figures"

# Shares the thresholds aim at (see pick_thresholds).
CASUAL_ONE_STAR = 0.85    # casual runs that should reach one star
FIRST_ONE_STAR = 0.95     # in building 1, whose first star opens building 2
CASUAL_THREE_STAR = 0.10  # casual runs that may reach three, at most
EXPERT_THREE_STAR = 0.75  # expert runs that should reach three
EXPERT_THREE_RANGE = (0.50, 0.90)  # expert three-star shares that still count as met
STAR_GAP = 3              # points at least between one star and the next
FIRST_BUILDING_LOST = 0.10  # casual runs the first building may see lost, at most


def build(build_dir, jobs):
    """Configures (if needed) and builds torvane-sim in Release on at most `jobs` compilers (the machine
    may be shared); returns its path."""
    parallel = ["-j", str(jobs)]
    if build_dir is None:
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "--target", "torvane-sim", *parallel], cwd=ROOT,
                       check=True, stdout=subprocess.DEVNULL)
        build_dir = ROOT / "build" / "release"
    else:
        build_dir = Path(build_dir).resolve()
        if not (build_dir / "CMakeCache.txt").exists():
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DTORVANE_TESTS=OFF"], check=True,
                           stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "torvane-sim", *parallel], check=True,
                       stdout=subprocess.DEVNULL)
    return build_dir / "src" / "main" / "torvane-sim"


LOSS_CAUSES = ("GivingUp", "VIPWaits", "ExecutiveStops", "Crowding")


def read_trace(lines):
    """The figures of one run from its trace: its summary, how long it took and how its passengers fared."""
    summary, end_t, impatient, bonus = None, None, 0, 0
    for line in lines:
        if line.startswith('{"event":"summary"'):
            summary = json.loads(line)
            continue
        if '"event":"impatient"' in line:
            impatient += 1
        elif '"event":"delivered"' in line and '"speedBonus":true' in line:
            bonus += 1
        elif '"event":"game_end"' in line and end_t is None:
            end_t = json.loads(line)["t"]
    if summary is None:
        return None
    return {"total": summary["total"], "ended": summary["gameOver"], "delivered": summary["delivered"],
            "gaveUp": summary["gaveUp"], "impatient": impatient, "bonus": summary.get("speedBonus", bonus),
            "seconds": end_t if end_t is not None else summary["frames"] / 60.0,
            # The level's breakdown, as its end card's details show it.
            "meanWait": summary.get("meanWait", 0), "worstWait": summary.get("worstWait", 0),
            "losses": {cause: summary.get("lostTo" + cause, 0) for cause in LOSS_CAUSES}}


def play(sim, building, bot, seed, seconds):
    """One headless level; its figures, or a crash description."""
    cmd = [str(sim), "--building", str(building.relative_to(ROOT)), "--bot", bot, "--seed", str(seed),
           "--seconds", str(seconds)]
    proc = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
    figures = read_trace(proc.stdout.splitlines())
    result = {"building": building.name, "bot": bot, "seed": seed, "cmd": " ".join(cmd)}
    if proc.returncode != 0 or figures is None:
        tail = (proc.stderr.strip().splitlines() or ["no output"])[-1]
        result["crash"] = "exit %d: %s" % (proc.returncode, tail[:200])
    else:
        result.update(figures)
    return result


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def run_key(sim_digest, building, bot, seed, seconds):
    """What a run's outcome depends on: the program, the building as it plays, the bot, seed and time."""
    plays = re.sub(r'"stars": \[[^\]]*\]', "", building.read_text())
    return "%s %s %s %s %d %d" % (sim_digest, building.name, digest(plays.encode()), bot, seed, seconds)


def load_runs(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return {}


def quantile(values, q):
    """The value at share q of the sorted list (lower one)."""
    s = sorted(values)
    return s[min(len(s) - 1, max(0, int(q * len(s))))]


def share_at_least(totals, threshold):
    return sum(1 for t in totals if t >= threshold) / len(totals) if totals else 0


def pick_three(casual, expert):
    """The three-star score: of the scores that leave the casual bot at most its share, the one that
    gives the expert the share nearest its aim; where no such score leaves the expert half its runs,
    the expert median (and the casual share is reported as missed)."""
    lo, hi = EXPERT_THREE_RANGE
    fair = [t for t in range(1, max(expert) + 2) if share_at_least(casual, t) <= CASUAL_THREE_STAR]
    fair = [t for t in fair if share_at_least(expert, t) >= lo]
    if not fair:
        return max(1, quantile(expert, 0.5))
    return min(fair, key=lambda t: (abs(share_at_least(expert, t) - EXPERT_THREE_STAR), -t))


def pick_thresholds(casual, expert, one_star=CASUAL_ONE_STAR):
    """[one, two, three] stars: ascending integers from 1, STAR_GAP apart.

    One star: the share one_star of the casual runs that scored (runs lost at -10, or ending at 0 or
    below, earn no star whatever the thresholds, so the shares are taken among the runs that scored,
    where thresholds matter). Two stars: the better quarter of those casual runs. Three stars: see pick_three."""
    casual = [t for t in casual if t > 0] or [1]
    expert = [t for t in expert if t > 0] or [1]
    three = max(pick_three(casual, expert), 1 + 2 * STAR_GAP)
    one = min(max(1, quantile(casual, 1 - one_star)), three - 2 * STAR_GAP)
    two = min(max(quantile(casual, 0.75), one + STAR_GAP), three - STAR_GAP)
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


def median(values):
    m = statistics.median(values)
    return int(m) if m == int(m) else m


def row_of(building, runs):
    """The figures of one building, or None when a bot has no finished run there."""
    played = {bot: [r for r in runs if r["bot"] == bot and "crash" not in r] for bot in BOTS}
    if not played["casual"] or not played["expert"]:
        return None
    totals = {bot: [r["total"] for r in played[bot]] for bot in BOTS}
    index = int(building.name[:2])
    stars = pick_thresholds(totals["casual"], totals["expert"], FIRST_ONE_STAR if index == 1 else CASUAL_ONE_STAR)
    row = {"index": index, "name": json.loads(building.read_text())["name"], "stars": stars,
           "file": building}
    for bot in BOTS:
        mine = played[bot]
        people = sum(r["delivered"] + r["gaveUp"] for r in mine) or 1
        row[bot] = {
            "median": median(totals[bot]),
            "mean": statistics.mean(totals[bot]),
            "upper": quantile(totals[bot], 0.75),
            "shares": shares(totals[bot], stars),
            "ended": sum(1 for r in mine if r["ended"]) / len(mine),
            "lost": sum(1 for r in mine if r["ended"] and r["total"] <= -10) / len(mine),
            "gaveUp": sum(r["gaveUp"] for r in mine) / people,
            "impatient": sum(r["impatient"] for r in mine) / people,
            "bonus": sum(r["bonus"] for r in mine) / (sum(r["delivered"] for r in mine) or 1),
            "minutes": median([r["seconds"] / 60 for r in mine]),
            "meanWait": median([r.get("meanWait", 0) for r in mine]),
            "worstWait": max(r.get("worstWait", 0) for r in mine),
            "losses": {cause: sum(r.get("losses", {}).get(cause, 0) for r in mine) / len(mine)
                       for cause in LOSS_CAUSES},
        }
    return row


def misses(rows):
    """The aims the figures do not meet, one line each."""
    out = []
    for r in rows:
        c, e, s = r["casual"], r["expert"], r["stars"]
        if c["shares"][3] > CASUAL_THREE_STAR:
            out.append("%s: the casual bot takes three stars in %s of its runs (aim: at most %s)"
                       % (r["name"], percent(c["shares"][3]), percent(CASUAL_THREE_STAR)))
        lo, hi = EXPERT_THREE_RANGE
        if not lo <= e["shares"][3] <= hi:
            out.append("%s: the expert bot takes three stars in %s of its runs (aim: %s to %s)"
                       % (r["name"], percent(e["shares"][3]), percent(lo), percent(hi)))
        if min(s[1] - s[0], s[2] - s[1]) < STAR_GAP:
            out.append("%s: thresholds %s are less than %d points apart" % (r["name"], s, STAR_GAP))
        if e["median"] <= c["upper"]:
            out.append("%s: the expert's median (%s) does not beat the casual bot's better quarter of runs (from %s)"
                       % (r["name"], e["median"], c["upper"]))
    for r in rows:
        if r["index"] == 1 and r["casual"]["lost"] > FIRST_BUILDING_LOST:
            out.append("%s: the casual bot loses %s of its runs; the first building should forgive a new player"
                       % (r["name"], percent(r["casual"]["lost"])))
    for before, after in zip(rows, rows[1:]):
        if after["casual"]["mean"] >= before["casual"]["mean"]:
            out.append("%s is no harder than %s for the casual bot (mean score %.1f after %.1f)"
                       % (after["name"], before["name"], after["casual"]["mean"], before["casual"]["mean"]))
    return out


def figures_text(rows, problems, args):
    lines = [
        FIGURES,
        "",
        "Written by `tools/calibrate.py` (seeds 1 to %d, each bot, `--seconds %d`); do not edit below this"
        % (args.seeds, args.seconds),
        "heading by hand.",
        "",
        "*Stars* are the thresholds for one, two and three stars. *Casual mean* is the casual bot's mean",
        "score, the figure of how hard a building is (a lost run counts at −10, so it takes in losses and",
        "give-ups alike). The star columns give the share of runs ending with 0 / 1 / 2 / 3 stars. *Lost* is",
        "the share of runs that ended at −10; *gave up* the share of passengers who gave up waiting",
        "(delivered or gave up: every passenger whose fate was decided); *bonus* the share of deliveries",
        "made with the speed bonus; *minutes* the median length of a level.",
        "",
        "| # | Building | Stars | Casual mean | Casual median | Casual 0/1/2/3 ★ | Casual lost | Casual gave up | Casual bonus "
        "| Expert median | Expert 0/1/2/3 ★ | Expert lost | Expert gave up | Expert bonus | Minutes (casual / expert) |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for r in rows:
        c, e = r["casual"], r["expert"]
        lines.append("| %s | %s | %s | %.1f | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %.1f / %.1f |" % (
            r["index"], r["name"], ", ".join(map(str, r["stars"])), c["mean"],
            c["median"], " / ".join(percent(x) for x in c["shares"]), percent(c["lost"]), percent(c["gaveUp"]),
            percent(c["bonus"]),
            e["median"], " / ".join(percent(x) for x in e["shares"]), percent(e["lost"]), percent(e["gaveUp"]),
            percent(e["bonus"]), c["minutes"], e["minutes"]))
    lines += ["", "### Aims missed", ""]
    missed = misses(rows)
    lines += ["- " + m for m in missed] if missed else ["None."]
    lines += ["", "### Runs that crashed or did not end", ""]
    if problems:
        lines += ["- %s, %s bot, seed %d: %s  \n  `%s`" % (p["building"], p["bot"], p["seed"], p["why"],
                                                             p["cmd"].replace(str(ROOT) + "/", ""))
                  for p in problems]
    else:
        lines.append("None.")
    return "\n".join(lines) + "\n"


def write_figures(doc, text):
    """Replaces the page from its figures heading on, keeping the hand-written part above it."""
    old = doc.read_text() if doc.exists() else "# Balance\n\n"
    head = old.split(FIGURES)[0].rstrip("\n") + "\n\n"
    doc.write_text(head + text)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=40, help="seeds 1..N per building and bot (default 40)")
    ap.add_argument("--seconds", type=int, default=900, help="time limit of one run (default 900)")
    ap.add_argument("--jobs", type=int, default=max(1, min(6, (os.cpu_count() or 2) - 2)),
                    help="parallel runs (default: up to 6)")
    ap.add_argument("--build-dir", help="a Release build directory of your own (default: the release preset)")
    ap.add_argument("--sim", help="use this torvane-sim, build nothing")
    ap.add_argument("--only", default="[0-9][0-9]_*", help="building files to play, a glob (default all)")
    ap.add_argument("--dry-run", action="store_true", help="print the results, change no file")
    ap.add_argument("--fresh", action="store_true", help="play every run again, remembering none")
    args = ap.parse_args()

    started = time.monotonic()
    sim = Path(args.sim).resolve() if args.sim else build(args.build_dir, min(4, args.jobs))
    buildings = sorted((ROOT / "assets" / "buildings").glob(args.only + ".json"))
    subprocess.run([str(sim), "--validate", *map(str, buildings)], check=True, stdout=subprocess.DEVNULL)

    memo_path = ROOT / "build" / "calibrate-runs.json"
    memo = {} if args.fresh else load_runs(memo_path)
    sim_digest = digest(sim.read_bytes())
    # The longest buildings first, so that the pool is not left waiting on one of them at the end.
    jobs = [(b, bot, seed) for b in reversed(buildings) for bot in BOTS for seed in range(1, args.seeds + 1)]
    keys = [run_key(sim_digest, *j, args.seconds) for j in jobs]
    todo = [(j, k) for j, k in zip(jobs, keys) if k not in memo]
    print("%d runs, %d remembered, %d to play on %d jobs" % (len(jobs), len(jobs) - len(todo), len(todo), args.jobs))
    played = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for (j, key), r in zip(todo, pool.map(lambda t: play(sim, *t[0], args.seconds), todo)):
            played[key] = r
            if "crash" not in r:  # a crash is played again next time
                memo[key] = r
    memo_path.parent.mkdir(exist_ok=True)
    memo_path.write_text(json.dumps(memo))
    results = [memo.get(k) or played[k] for k in keys]

    rows, problems = [], []
    for b in buildings:
        mine = [r for r in results if r["building"] == b.name]
        for r in mine:
            if "crash" in r:
                problems.append(dict(r, why=r["crash"]))
            elif not r["ended"]:
                problems.append(dict(r, why="did not end within %d s (total %d)" % (args.seconds, r["total"])))
        row = row_of(b, mine)
        if row is None:
            print("%s: no finished runs of both bots; thresholds left as they are" % b.name, file=sys.stderr)
            continue
        rows.append(row)
        c, e = row["casual"], row["expert"]
        print("%-22s stars %-14s casual mean %5.1f median %5s %-17s lost %4s gave up %4s   "
              "expert %5s %-17s lost %4s gave up %4s" % (
                  b.name, row["stars"], c["mean"], c["median"], "/".join(percent(x) for x in c["shares"]),
                  percent(c["lost"]), percent(c["gaveUp"]), e["median"], "/".join(percent(x) for x in e["shares"]),
                  percent(e["lost"]), percent(e["gaveUp"])))
        for bot, figures in (("casual", c), ("expert", e)):
            print("    %-6s wait %4.1f s (worst %4.1f)  points lost a run: %s" % (
                bot, figures["meanWait"], figures["worstWait"],
                ", ".join("%s %.1f" % (cause, figures["losses"][cause]) for cause in LOSS_CAUSES)))
    for m in misses(rows):
        print("MISSED " + m)
    for p in problems:
        print("PROBLEM %s %s seed %d: %s\n  %s" % (p["building"], p["bot"], p["seed"], p["why"], p["cmd"]))
    print("built and played in %.0f s" % (time.monotonic() - started))

    if not args.dry_run:
        for row in rows:
            set_stars(row["file"], row["stars"])
        subprocess.run([str(sim), "--validate", *map(str, buildings)], check=True, stdout=subprocess.DEVNULL)
        if args.only == ap.get_default("only"):
            write_figures(ROOT / "docs" / "balance.md", figures_text(rows, problems, args))
        else:
            print("only some buildings played: docs/balance.md left as it is")
    return 1 if any("crash" in p for p in problems) else 0


if __name__ == "__main__":
    sys.exit(main())
