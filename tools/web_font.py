#!/usr/bin/python3
"""Cuts the game's font down to the glyphs its texts use, for the browser download.

    tools/web_font.py SOURCE.ttf OUT.ttf STRINGS_DIR

The glyphs kept are printable ASCII (the numbers, signs and names the code
writes itself) and every character of every string table under STRINGS_DIR
(all locales). Fails, naming the characters and where they come from, when
the source font has no glyph for one of them: a text that would show as a
box must not ship.
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = {chr(c) for c in range(0x20, 0x7F)}


def table_characters(strings_dir):
    """Every character of every table text, with a file that uses it."""
    where = {}
    for table in sorted(pathlib.Path(strings_dir).glob("*/*.json")):
        entries = json.loads(table.read_text(encoding="utf-8"))
        for text in entries.values():
            if isinstance(text, str):
                for ch in text:
                    if ch not in "\n\t":
                        where.setdefault(ch, table)
    return where


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, out, strings_dir = argv[1:]
    where = table_characters(strings_dir)
    wanted = ASCII | set(where)

    options = subset.Options()
    options.hinting = False           # the game draws signed-distance glyphs, unhinted
    options.layout_features = []      # nor does it shape or kern
    options.drop_tables += ["GPOS", "GSUB", "GDEF", "kern", "FFTM"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # the licence and names, not the long texts
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)

    covered = set(chr(c) for c in font.getBestCmap())
    missing = sorted(wanted - covered)
    if missing:
        for ch in missing:
            print(f"{source}: no glyph for U+{ord(ch):04X} {ch!r} used by {where.get(ch, 'the game')}", file=sys.stderr)
        return 1
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    font.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
