#!/usr/bin/python3
"""Cuts the game's font down to the glyphs its texts use, for the browser download.

    tools/web_font.py SOURCE.ttf OUT.ttf STRINGS_DIR CODE_DIR

The glyphs kept are printable ASCII (the numbers, signs and names the code
writes itself), every character of every string table under STRINGS_DIR (all
locales), and every other character of a string literal in the C++ under
CODE_DIR (the UI's icons, the copyright sign). Fails, naming the characters
and where they come from, when the source font has no glyph for one of them:
a text that would show as a box must not ship.
"""
import json
import pathlib
import re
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


# In C++ code: a comment, a string or character literal (escapes still in it), or a raw string.
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/"                  # comments
    r'|R"([^(\s]*)\((.*?)\)\1"'             # a raw string: group 2
    r'|"((?:[^"\\\n]|\\.)*)"'               # a string: group 3
    r"|'(?:[^'\\\n]|\\.)*'",               # a character, skipped: a quote in it starts no string
    re.S,
)
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)")


def code_characters(code_dir):
    """Every character beyond ASCII in a string literal of the C++ code, with a file that uses it.
    The prose of comments brings no glyphs."""
    where = {}
    for source in sorted(pathlib.Path(code_dir).rglob("*.[ch]pp")):
        for m in TOKEN.finditer(source.read_text(encoding="utf-8")):
            if m.group(2) is not None:
                text = m.group(2)
            elif m.group(3) is not None:
                text = ESCAPE.sub(lambda e: chr(int(e.group(1)[1:], 16)) if len(e.group(1)) > 1 else "", m.group(3))
            else:
                continue
            for ch in text:
                if ord(ch) >= 0x7F:
                    where.setdefault(ch, source)
    return where


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, out, strings_dir, code_dir = argv[1:]
    where = code_characters(code_dir)
    where.update(table_characters(strings_dir))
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
