#!/usr/bin/python3
"""The browser's font keeps every glyph a text of the game can show, and no more
than that: the string tables' characters and those of the code's own literals,
never the prose of a comment; a character the font cannot draw fails the build."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "web_font.py"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

CODE = r'''
// A comment's check mark draws nothing: ✓
/* nor a block comment's ✗ */
const char* kStar = "\u2605";
const char* kNotice = "Torvane engine © 2026";
const char* kRaw = R"x(naïve "quoted")x";
const char kQuote = '"'; const char* kAfterQuote = "\U00002714";
std::string url = "http://example/ ☂";
'''


class WebFontTest(unittest.TestCase):
    def cut(self, code, table):
        with tempfile.TemporaryDirectory() as d:
            d = pathlib.Path(d)
            (d / "src").mkdir()
            (d / "src" / "Texts.cpp").write_text(code, encoding="utf-8")
            (d / "strings" / "en").mkdir(parents=True)
            (d / "strings" / "en" / "PlayTable.json").write_text(table, encoding="utf-8")
            out = d / "cut.ttf"
            run = subprocess.run([sys.executable, TOOL, FONT, out, d / "strings", d / "src"], capture_output=True, text=True)
            kept = {chr(c) for c in TTFont(out).getBestCmap()} if run.returncode == 0 else set()
            return run, kept

    def test_keeps_what_the_texts_show_and_nothing_a_comment_says(self):
        run, kept = self.cut(CODE, '{"Omega": "Ω end"}')
        self.assertEqual(run.returncode, 0, run.stderr)
        for shown in ["★", "©", "ï", "✔", "☂", "Ω", "A", "~"]:
            self.assertIn(shown, kept, f"{shown!r} is shown by the game")
        for unshown in ["✓", "✗", "é"]:
            self.assertNotIn(unshown, kept, f"{unshown!r} is never shown")

    def test_fails_naming_a_character_the_font_cannot_draw(self):
        for code, table, where in [
            ("int x;", '{"One": "\u4E00"}', "PlayTable.json"),
            ('auto s = "\\u4E00";', "{}", "Texts.cpp"),
        ]:
            with self.subTest(where=where):
                run, _ = self.cut(code, table)
                self.assertEqual(run.returncode, 1)
                self.assertIn("U+4E00", run.stderr)
                self.assertIn(where, run.stderr)


if __name__ == "__main__":
    unittest.main()
