#!/usr/bin/python3
"""The soak's verdict on passengers still in the game long after they spawned: which are stuck
and which the game keeps, loses or leaves unserved on purpose."""
import json
import pathlib
import tempfile
import types
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The soak is a script without a .py name: its source is run as a module of its own.
SOAK = ROOT / "scripts" / "soak"
soak = types.ModuleType("soak")
soak.__file__ = str(SOAK)
exec(compile(SOAK.read_text(), str(SOAK), "exec"), soak.__dict__)

LATE = soak.STUCK_AFTER + 100  # the run's end, long after every spawn at 0


class Overstayers(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        building = pathlib.Path(folder.name) / "b.json"
        # Shaft 0 serves floors 1 to 3, shaft 1 floors 3 and 4.
        building.write_text(json.dumps({"shafts": [{"floors": [1, 2, 3]}, {"floors": [3, 4]}]}))
        self.waits = soak.Waits(building)
        self.spawned, self.kinds, self.delivered, self.gone = {}, {}, {}, {}

    def passenger(self, pid, kind, floor, wanted):
        self.spawned[pid], self.kinds[pid] = 0.0, kind
        self.waits.spawn(pid, floor, wanted)

    def ride(self, pid, shaft, to):
        self.waits.board(pid)
        self.waits.alight(pid, shaft, to)

    def verdict(self):
        stuck, kept, lost, unserved = soak.overstayers(self.spawned, self.kinds, self.delivered, self.gone,
                                                       self.waits, LATE)
        return {"stuck": stuck, "kept": kept, "lost": lost, "unserved": unserved}

    def test_an_arrival_the_top_floor_keeps_is_kept_delivered_or_not(self):
        self.passenger(1, "CEO", 1, 3)
        self.passenger(2, "Butler", 1, 3)  # arrives with its executive; only the executive is delivered
        for pid in (1, 2):
            self.ride(pid, 0, 3)
        self.delivered[1] = 10.0
        self.assertEqual(self.verdict(), {"stuck": 0, "kept": 2, "lost": 0, "unserved": 0})

    def test_a_butler_that_got_out_short_of_its_floor_is_not_kept(self):
        self.passenger(2, "Butler", 1, 4)
        self.ride(2, 0, 3)
        self.waits.car_open(1, 3)  # a car that could carry it on came, and it stayed
        self.assertEqual(self.verdict(), {"stuck": 1, "kept": 0, "lost": 0, "unserved": 0})

    def test_tourists_are_lost_and_a_kind_that_never_gives_up_no_car_met_is_unserved(self):
        self.passenger(3, "Tourist", 1, 2)
        self.passenger(4, "VIP", 1, 4)
        self.ride(4, 0, 3)  # no car of shaft 1 opened at floor 3 since
        self.assertEqual(self.verdict(), {"stuck": 0, "kept": 0, "lost": 1, "unserved": 1})

    def test_a_passenger_that_left_in_time_is_no_overstayer(self):
        self.passenger(5, "Basic_NPC", 1, 2)
        self.ride(5, 0, 2)
        self.gone[5] = 30.0
        self.assertEqual(self.verdict(), {"stuck": 0, "kept": 0, "lost": 0, "unserved": 0})


if __name__ == "__main__":
    unittest.main()
