"""Widths and line-break classes of characters, as Zanfo counts them.

A character that code page 932 holds takes its bytes there (1 or 2), as the
width setting counts them; any other takes 2 when it is East Asian Wide or
Fullwidth, 0 when it is a combining or format character, else 1. The classes
come from the Unicode Character Database of the unicode-data package (the
version Zanfo's tables are made from): $ZANFO_UNICODE_DATA, or
/usr/share/unicode."""

import functools
import os
import unicodedata

UCD = os.environ.get("ZANFO_UNICODE_DATA", "/usr/share/unicode")
TAB = 8


def _read_property(name: str, values: dict[str, int]) -> bytearray:
    """One byte a code point: the index of its value in values, else 0."""
    table = bytearray(0x110000)
    with open(os.path.join(UCD, name), encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            points, value = (part.strip() for part in line.split(";"))
            if value not in values:
                continue
            first, _, last = points.partition("..")
            start, end = int(first, 16), int(last or first, 16) + 1
            table[start:end] = bytes([values[value]]) * (end - start)
    return table


# The line-break classes that matter here, and East Asian Width W and F.
CLASSES = ("XX", "ID", "CJ", "NS", "H2", "H3", "JL", "JV", "JT", "CL", "CP", "EX", "IS", "OP")
_CLASS = {name: index for index, name in enumerate(CLASSES)}
_line_break = _read_property("LineBreak.txt", _CLASS)
_wide = _read_property("EastAsianWidth.txt", {"W": 1, "F": 1})

# Units of Japanese text: a line may break before or after each of them.
_IDEOGRAPHIC = {_CLASS[name] for name in ("ID", "CJ", "NS", "H2", "H3", "JL", "JV", "JT")}
# What must not begin a line (strict: small kana and ー too), and what must not end one.
_NO_START = {_CLASS[name] for name in ("CL", "CP", "EX", "IS", "NS", "CJ")}
_NO_END = {_CLASS["OP"]}
# What may hang past the width at the end of a line.
HANGING = "。、，．｡､"


def line_break_class(character: str) -> str:
    return CLASSES[_line_break[ord(character)]]


def is_wide(character: str) -> bool:
    return _wide[ord(character)] == 1


def is_ideographic(character: str) -> bool:
    return _line_break[ord(character)] in _IDEOGRAPHIC


def must_not_start(character: str) -> bool:
    return _line_break[ord(character)] in _NO_START


def must_not_end(character: str) -> bool:
    return _line_break[ord(character)] in _NO_END


def in_token(character: str) -> bool:
    """Whether the character belongs to a token: a run that no space, ideographic
    class or full-width character interrupts (a word, a URL, a path)."""
    return not (character.isspace() or is_wide(character) or is_ideographic(character))


@functools.lru_cache(maxsize=None)
def character_width(character: str) -> int:
    try:
        return len(character.encode("cp932"))
    except UnicodeEncodeError:
        pass
    if is_wide(character):
        return 2
    if unicodedata.combining(character) or unicodedata.category(character) in ("Mn", "Me", "Cf"):
        return 0
    return 1


def width(text: str, column: int = 0) -> int:
    """Columns that text takes from column on, a tab reaching the next multiple of 8."""
    start = column
    for character in text:
        if character == "\t":
            column += TAB - column % TAB
        else:
            column += character_width(character)
    return column - start
