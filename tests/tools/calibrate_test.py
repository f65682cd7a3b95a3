#!/usr/bin/python3
"""The calibration tool's judgement: the stars it picks separate the two bots as the balance
page says, the aims it reports missed are the ones the figures miss, and it rewrites only a
building's stars."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import calibrate  # noqa: E402  (found through the path above)


def spread(low, high, n=40):
    """n scores evenly from low to high."""
    return [round(low + (high - low) * i / (n - 1)) for i in range(n)]


def row(index, casual, expert, lost=0.0):
    """A building's row as row_of makes it, from the two bots' scores."""
    stars = calibrate.pick_thresholds(casual, expert)
    r = {"index": index, "name": "B%d" % index, "stars": stars}
    for bot, totals in (("casual", casual), ("expert", expert)):
        r[bot] = {"median": calibrate.median(totals), "mean": sum(totals) / len(totals),
                  "upper": calibrate.quantile(totals, 0.75), "shares": calibrate.shares(totals, stars),
                  "lost": lost if bot == "casual" else 0.0}
    return r


class ThresholdsTest(unittest.TestCase):
    def test_stars_separate_the_bots_where_their_scores_allow(self):
        for name, casual, expert in [
            ("apart", spread(10, 30), spread(35, 50)),
            ("overlapping", spread(10, 40), spread(25, 50)),
            ("casual mostly lost", [-10] * 34 + spread(1, 8, 6), spread(20, 40)),
            ("close and low", spread(1, 6), spread(3, 9)),
        ]:
            with self.subTest(name):
                s = calibrate.pick_thresholds(casual, expert)
                self.assertGreaterEqual(s[0], 1)
                self.assertGreaterEqual(s[1] - s[0], calibrate.STAR_GAP)
                self.assertGreaterEqual(s[2] - s[1], calibrate.STAR_GAP)
                if name != "close and low":
                    self.assertLessEqual(calibrate.share_at_least(casual, s[2]), calibrate.CASUAL_THREE_STAR)
                    lo, hi = calibrate.EXPERT_THREE_RANGE
                    self.assertTrue(lo <= calibrate.share_at_least(expert, s[2]) <= hi, s)

    def test_an_expert_only_a_little_better_is_reported(self):
        # Its median beats the casual bot's, but not the casual bot's better quarter of runs.
        missed = calibrate.misses([row(2, spread(10, 40), spread(20, 45))])
        self.assertTrue(any("casual bot takes three stars" in m for m in missed), missed)
        self.assertTrue(any("does not beat the casual bot's better quarter" in m for m in missed), missed)


class CurveTest(unittest.TestCase):
    def test_a_building_easier_than_the_one_before_is_reported(self):
        expert = spread(35, 50)
        rows = [row(1, spread(20, 30), expert), row(2, spread(10, 20), expert), row(3, spread(12, 22), expert)]
        missed = calibrate.misses(rows)
        self.assertEqual([m for m in missed if "no harder" in m], [
            "B3 is no harder than B2 for the casual bot (mean score 17.0 after 15.0)"])
        rows[2] = row(3, spread(0, 10), expert)
        self.assertEqual(calibrate.misses(rows), [])

    def test_only_the_first_building_must_forgive_a_new_player(self):
        expert = spread(35, 50)
        losing = [-10] * 20 + spread(5, 25, 20)
        self.assertEqual(len(calibrate.misses([row(1, losing, expert, lost=0.5)])), 1)
        self.assertEqual(calibrate.misses([row(4, losing, expert, lost=0.5)]), [])


class FirstBuildingTest(unittest.TestCase):
    def test_its_first_star_comes_to_nearly_every_newcomer(self):
        # The same runs in building 1 and in building 4: building 1's first star opens building 2.
        casual, expert = spread(20, 40), spread(40, 55)
        with tempfile.TemporaryDirectory() as d:
            def one_star_share(name):
                path = pathlib.Path(d) / name
                path.write_text('{"name": "X", "stars": [1, 2, 3]}')
                runs = [{"bot": "casual", "total": t, "ended": True, "delivered": 10, "gaveUp": 0, "impatient": 0,
                         "bonus": 5, "seconds": 120} for t in casual]
                runs += [dict(r, bot="expert", total=t) for r, t in zip(runs, expert)]
                return 1 - calibrate.row_of(path, runs)["casual"]["shares"][0]
            self.assertGreaterEqual(one_star_share("01_x.json"), calibrate.FIRST_ONE_STAR)
            self.assertLess(one_star_share("04_x.json"), calibrate.FIRST_ONE_STAR)


class FilesTest(unittest.TestCase):
    def test_only_the_stars_line_changes(self):
        text = '{\n  "name": "X",\n  "timeBetweenSpawns": [3, 11],\n  "stars": [1, 2, 3],\n  "palette": "x"\n}\n'
        with tempfile.TemporaryDirectory() as d:
            path = pathlib.Path(d) / "01_x.json"
            path.write_text(text)
            calibrate.set_stars(path, [4, 9, 20])
            self.assertEqual(path.read_text(), text.replace("[1, 2, 3]", "[4, 9, 20]"))
            path.write_text('{"name": "X"}')
            with self.assertRaises(SystemExit):
                calibrate.set_stars(path, [4, 9, 20])

    def test_a_trace_without_its_summary_counts_as_a_crash(self):
        lines = ['{"event":"impatient","t":12}', '{"event":"delivered","speedBonus":true,"t":13}',
                 '{"event":"game_end","t":140.5}',
                 '{"event":"summary","total":7,"gameOver":true,"delivered":9,"gaveUp":2,"frames":9000}']
        figures = calibrate.read_trace(lines)
        self.assertEqual((figures["total"], figures["impatient"], figures["bonus"], figures["seconds"]),
                         (7, 1, 1, 140.5))
        self.assertIsNone(calibrate.read_trace(lines[:-1]))


if __name__ == "__main__":
    unittest.main()
