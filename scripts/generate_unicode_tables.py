#!/usr/bin/env python3
"""Writes src/core/unicode/unicode_tables.cpp from the Unicode Character Database.

Usage: generate_unicode_tables.py [--ucd DIR] [--output FILE] [--compare-with FILE]

Reads EastAsianWidth.txt, auxiliary/GraphemeBreakProperty.txt,
emoji/emoji-data.txt, LineBreak.txt and extracted/DerivedGeneralCategory.txt
from DIR (default /usr/share/unicode, Debian's unicode-data package) and
writes the tables to FILE (default: the checked-in one). With --compare-with,
it then fails when they differ from that file's. Exits with 77 when DIR lacks
an input.
"""

import argparse
import difflib
import hashlib
import pathlib
import re
import sys

EXIT_NO_DATA = 77  # CTest's SKIP_RETURN_CODE for the test that compares

LAST_CODE_POINT = 0x10FFFF
# The code space is cut into blocks of 8 code points, blocks into groups of
# 16 (128 code points) and groups into sections of 32 (4096 code points):
# like blocks, like groups and like sections are each stored once. Smaller
# pieces are found alike more often, which keeps the tables a few KiB, small
# enough for the Windows program and its caches.
BLOCK_SIZE = 8
GROUP_SIZE = 16
SECTION_SIZE = 32
GROUP_SPAN = BLOCK_SIZE * GROUP_SIZE
SECTION_SPAN = GROUP_SPAN * SECTION_SIZE

EAST_ASIAN_WIDTH = "EastAsianWidth.txt"
GRAPHEME_BREAK = "auxiliary/GraphemeBreakProperty.txt"
EMOJI_DATA = "emoji/emoji-data.txt"
LINE_BREAK = "LineBreak.txt"
GENERAL_CATEGORY = "extracted/DerivedGeneralCategory.txt"
INPUTS = (EAST_ASIAN_WIDTH, GRAPHEME_BREAK, EMOJI_DATA, LINE_BREAK, GENERAL_CATEGORY)

# The property values as the files spell them, each with its enumerator in
# unicode/character_properties.h, in the enum's order.
GRAPHEME_CLASSES = {
    "Other": "kOther",
    "CR": "kCr",
    "LF": "kLf",
    "Control": "kControl",
    "Extend": "kExtend",
    "ZWJ": "kZwj",
    "Regional_Indicator": "kRegionalIndicator",
    "Prepend": "kPrepend",
    "SpacingMark": "kSpacingMark",
    "L": "kL",
    "V": "kV",
    "T": "kT",
    "LV": "kLv",
    "LVT": "kLvt",
}
EAST_ASIAN_WIDTHS = {
    "N": "kNeutral",
    "Na": "kNarrow",
    "H": "kHalfwidth",
    "A": "kAmbiguous",
    "W": "kWide",
    "F": "kFullwidth",
}

# Line_Break, in the enum's order in unicode/line_break_properties.h. Alphabetic
# comes first: it is what unlisted characters resolve to.
LINE_BREAK_CLASSES = {
    "AL": "kAl", "BK": "kBk", "CR": "kCr", "LF": "kLf", "NL": "kNl", "SP": "kSp", "ZW": "kZw",
    "WJ": "kWj", "GL": "kGl", "CM": "kCm", "ZWJ": "kZwj", "BA": "kBa", "BB": "kBb", "B2": "kB2",
    "HY": "kHy", "CB": "kCb", "CL": "kCl", "CP": "kCp", "EX": "kEx", "IN": "kIn", "NS": "kNs",
    "CJ": "kCj", "OP": "kOp", "QU": "kQu", "IS": "kIs", "NU": "kNu", "PO": "kPo", "PR": "kPr",
    "SY": "kSy", "HL": "kHl", "ID": "kId", "EB": "kEb", "EM": "kEm", "H2": "kH2", "H3": "kH3",
    "JL": "kJl", "JV": "kJv", "JT": "kJt", "RI": "kRi",
}
# The classes that UAX #14 (LB1) leaves to be resolved from outside the
# algorithm, resolved here as it suggests when nothing else is known: the
# breaker never sees them. Ambiguous characters (AI) break like the
# alphabetic ones; so do surrogates (SG), which only broken UTF-16 holds, and
# unknown characters (XX). Characters of Southeast Asian scripts (SA) would
# need a dictionary to find word ends: their marks (Mn, Mc) stay with the
# letter before them, and their letters break like alphabetic ones.
LINE_BREAK_RESOLVED = {"AI": "AL", "SG": "AL", "XX": "AL"}
COMPLEX_CONTEXT = "SA"
COMPLEX_CONTEXT_MARKS = ("Mn", "Mc")
GENERAL_CATEGORIES = ("Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd",
                      "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc",
                      "Cf", "Cs", "Co", "Cn")
UNASSIGNED = "Cn"
# East_Asian_Width values of East Asian typesetting, where LB30 does not join
# brackets to the words beside them.
EAST_ASIAN_FORMS = ("kFullwidth", "kWide", "kHalfwidth")

# EastAsianWidth.txt and LineBreak.txt 15.0 give the defaults of the code
# points they do not list in their headers' prose alone ("The unassigned code
# points in the following blocks default to "W": ..."); their one @missing
# line gives one value to everything. The prose must still state exactly
# these values and ranges, so that a new version which changes them stops the
# generator instead of going unnoticed, and a code point that takes such a
# default must be unassigned.
EAST_ASIAN_WIDTH_PROSE_DEFAULTS = {
    "W": ((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD), (0x30000, 0x3FFFD)),
}
LINE_BREAK_PROSE_DEFAULTS = {
    "ID": ((0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD),
           (0x30000, 0x3FFFD), (0x1F000, 0x1FAFF), (0x1FC00, 0x1FFFD)),
    "PR": ((0x20A0, 0x20CF),),
}
PROSE_DEFAULT_VALUE = re.compile(r'default to "([A-Za-z0-9]+)"')
PROSE_RANGE = re.compile(r"U\+([0-9A-F]{4,6})\.\.U\+([0-9A-F]{4,6})")

DATA_LINE = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*([A-Za-z0-9_]+)\s*(?:#.*)?$")
MISSING_LINE = re.compile(r"^#\s*@missing:\s*([0-9A-F]{4,6})\.\.([0-9A-F]{4,6})\s*;\s*([A-Za-z_]+)\s*$")
FILE_VERSION = re.compile(r"^#\s*\S+-(\d+\.\d+\.\d+)\.txt\s*$")
EMOJI_VERSION = re.compile(r"^#.*\bEmoji Version (\d+\.\d+)\b")


class DataError(Exception):
    pass


class UcdFile:
    """One property file: its header comments, @missing defaults and data lines."""

    def __init__(self, ucd: pathlib.Path, name: str):
        self.name = name
        self.content = (ucd / name).read_bytes()
        self.header = []
        self.missing = []  # (first, last, value), in the file's order
        self.entries = []  # (first, last, value)
        for number, line in enumerate(self.content.decode("utf-8").splitlines(), 1):
            line = line.strip()
            if missing := MISSING_LINE.match(line):
                self.missing.append(_range_and_value(missing))
            elif line.startswith("#") or not line:
                if not self.entries:
                    self.header.append(line)
            elif data := DATA_LINE.match(line):
                self.entries.append(_range_and_value(data))
            else:
                raise DataError(f"{name}:{number}: unreadable line: {line}")

    def version(self) -> str:
        """The version the header states: X.Y.Z, or X.Y for an emoji version."""
        for line in self.header:
            if stated := FILE_VERSION.match(line) or EMOJI_VERSION.match(line):
                return stated.group(1)
        raise DataError(f"{self.name}: the header states no version")


def _range_and_value(match: re.Match) -> tuple[int, int, str]:
    first = int(match.group(1), 16)
    last = int(match.group(2), 16) if match.group(2) else first
    if first > last or last > LAST_CODE_POINT:
        raise DataError(f"bad code point range {match.group(0)}")
    return first, last, match.group(3)


def common_version(files: list[UcdFile]) -> str:
    """The one Unicode version of all files; an emoji version X.Y matches X.Y.Z."""
    versions = {f.name: f.version() for f in files}
    full = {v for v in versions.values() if v.count(".") == 2}
    if len(full) == 1:
        version = full.pop()
        major_minor = version.rsplit(".", 1)[0]
        if all(v in (version, major_minor) for v in versions.values()):
            return version
    raise DataError(f"the input files are of different Unicode versions: {versions}")


def property_values(ucd_file: UcdFile, names: dict[str, str], unlisted: str,
                    more_defaults: tuple[tuple[int, int, str], ...] = ()) -> list[str]:
    """The enumerator of every code point's value.

    Code points the file does not list take its @missing lines, then
    `more_defaults`, each overriding the ones before; `unlisted` where none
    applies.
    """
    values = [names[unlisted]] * (LAST_CODE_POINT + 1)
    for first, last, value in ucd_file.missing + list(more_defaults):
        values[first:last + 1] = [_enumerator(ucd_file, names, value)] * (last - first + 1)
    listed = bytearray(LAST_CODE_POINT + 1)
    for first, last, value in ucd_file.entries:
        if any(listed[first:last + 1]):
            raise DataError(f"{ucd_file.name}: U+{first:04X}..U+{last:04X} is listed twice")
        listed[first:last + 1] = b"\1" * (last - first + 1)
        values[first:last + 1] = [_enumerator(ucd_file, names, value)] * (last - first + 1)
    return values


def _enumerator(ucd_file: UcdFile, names: dict[str, str], value: str) -> str:
    if value not in names:
        raise DataError(f"{ucd_file.name}: unknown value {value}")
    return names[value]


def prose_defaults(ucd_file: UcdFile, expected: dict[str, tuple[tuple[int, int], ...]],
                   categories: list[str]) -> tuple[tuple[int, int, str], ...]:
    """The defaults the header's prose gives, checked: each 'default to "X"'
    names the ranges after it, up to the next one."""
    stated, value = {}, None
    for line in ucd_file.header:
        if named := PROSE_DEFAULT_VALUE.search(line):
            value = named.group(1)
        for first, last in PROSE_RANGE.findall(line):
            if value is None:
                raise DataError(f"{ucd_file.name}: its header gives {first}..{last} no value")
            stated[value] = stated.get(value, ()) + ((int(first, 16), int(last, 16)),)
    if stated != expected:
        raise DataError(f"{ucd_file.name}: the header states the defaults {_shown(stated)}, "
                        f"not {_shown(expected)}; update the generator's table of them")
    listed = bytearray(LAST_CODE_POINT + 1)
    for first, last, _ in ucd_file.entries:
        listed[first:last + 1] = b"\1" * (last - first + 1)
    prose = tuple((first, last, value) for value, ranges in stated.items() for first, last in ranges)
    for first, last, _ in prose:
        for c in range(first, last + 1):
            if not listed[c] and categories[c] != UNASSIGNED:
                raise DataError(f"{ucd_file.name} does not list U+{c:04X}, which is assigned, "
                                "and its prose gives it a default")
    return prose


def _shown(defaults: dict[str, tuple[tuple[int, int], ...]]) -> dict[str, list[str]]:
    return {value: [f"{first:04X}..{last:04X}" for first, last in ranges] for value, ranges in defaults.items()}


def east_asian_widths(ucd_file: UcdFile, categories: list[str]) -> list[str]:
    prose = prose_defaults(ucd_file, EAST_ASIAN_WIDTH_PROSE_DEFAULTS, categories)
    return property_values(ucd_file, EAST_ASIAN_WIDTHS, "N", prose)


def grapheme_classes(ucd_file: UcdFile) -> list[str]:
    return property_values(ucd_file, GRAPHEME_CLASSES, "Other")


def extended_pictographic(ucd_file: UcdFile) -> bytearray:
    """A flag for each code point; emoji-data.txt lists other properties too."""
    flags = bytearray(LAST_CODE_POINT + 1)
    for first, last, value in ucd_file.entries:
        if value == "Extended_Pictographic":
            flags[first:last + 1] = b"\1" * (last - first + 1)
    if not any(flags):
        raise DataError(f"{ucd_file.name} lists no Extended_Pictographic characters")
    return flags


def general_categories(ucd_file: UcdFile) -> list[str]:
    return property_values(ucd_file, {value: value for value in GENERAL_CATEGORIES}, UNASSIGNED)


def line_break_classes(ucd_file: UcdFile, categories: list[str]) -> list[str]:
    """The class of every code point as the breaker sees it, LB1 applied."""
    prose = prose_defaults(ucd_file, LINE_BREAK_PROSE_DEFAULTS, categories)
    names = {value: value for value in (*LINE_BREAK_CLASSES, *LINE_BREAK_RESOLVED, COMPLEX_CONTEXT)}
    values = property_values(ucd_file, names, "XX", prose)
    for c, value in enumerate(values):
        if value == COMPLEX_CONTEXT:
            value = "CM" if categories[c] in COMPLEX_CONTEXT_MARKS else "AL"
        values[c] = LINE_BREAK_CLASSES[LINE_BREAK_RESOLVED.get(value, value)]
    return values


def unassigned_pictographic(pictographic: bytearray, categories: list[str], classes: list[str]) -> list[bool]:
    """Extended_Pictographic and unassigned: LB30b keeps an emoji modifier
    after it. The breaker looks for the flag among ideographic characters (ID)
    alone, which these all are in 15.0."""
    flags = [flag == 1 and category == UNASSIGNED for flag, category in zip(pictographic, categories)]
    stray = [c for c, flag in enumerate(flags) if flag and classes[c] != LINE_BREAK_CLASSES["ID"]]
    if stray:
        raise DataError(f"unassigned pictographic code points of a class other than ID, first U+{stray[0]:04X}")
    return flags


class Tables:
    """Records; blocks of 8 record numbers; groups of 16 block numbers;
    sections of 32 group numbers; and the section of each 4096 code points."""

    def __init__(self, properties: list[tuple[str, bool, str, str, bool]]):
        # A record holds a character's properties of both kinds: grapheme
        # class, Extended_Pictographic, East_Asian_Width, line-break class and
        # unassigned pictographic. In the enums' order, so that record 0 is
        # the unlisted character's and blocks of unlisted characters hold zeros.
        graphemes = list(GRAPHEME_CLASSES.values())
        widths = list(EAST_ASIAN_WIDTHS.values())
        line_breaks = list(LINE_BREAK_CLASSES.values())
        self.records = sorted(set(properties), key=lambda record: (
            graphemes.index(record[0]), record[1], widths.index(record[2]), line_breaks.index(record[3]),
            record[4]))
        number = {record: n for n, record in enumerate(self.records)}
        self.blocks, block_numbers = self._unique(
            [bytes(number[p] for p in properties[start:start + BLOCK_SIZE])
             for start in range(0, LAST_CODE_POINT + 1, BLOCK_SIZE)])
        self.groups, group_numbers = self._unique(
            [tuple(block_numbers[start:start + GROUP_SIZE])
             for start in range(0, len(block_numbers), GROUP_SIZE)])
        self.sections, self.section_index = self._unique(
            [tuple(group_numbers[start:start + SECTION_SIZE])
             for start in range(0, len(group_numbers), SECTION_SIZE)])
        # Where each group and each section is first used, for a reader of
        # the tables.
        self.group_first_use = {}
        for n, group in enumerate(group_numbers):
            self.group_first_use.setdefault(group, n * GROUP_SPAN)
        self.section_first_use = {}
        for n, section in enumerate(self.section_index):
            self.section_first_use.setdefault(section, n * SECTION_SPAN)
        if (len(self.records) > 256 or len(self.blocks) > 65536 or len(self.groups) > 256
                or len(self.sections) > 256):
            raise DataError("the tables outgrow their numbers: "
                            f"{len(self.records)} records, {len(self.blocks)} blocks, "
                            f"{len(self.groups)} groups, {len(self.sections)} sections")

    @staticmethod
    def _unique(pieces: list) -> tuple[list, list[int]]:
        """The pieces, each once, and the number of each piece among them."""
        unique, numbers, seen = [], [], {}
        for piece in pieces:
            if piece not in seen:
                seen[piece] = len(unique)
                unique.append(piece)
            numbers.append(seen[piece])
        return unique, numbers

    def size(self) -> int:
        return (len(self.section_index) + len(self.sections) * SECTION_SIZE + len(self.groups) * GROUP_SIZE * 2
                + len(self.blocks) * BLOCK_SIZE)


def sha256(content: bytes) -> str:
    return hashlib.sha256(content).hexdigest()


def render(version: str, files: list[UcdFile], tables: Tables) -> str:
    generator = pathlib.Path(__file__)
    sources = [(f.name, sha256(f.content)) for f in files]
    sources.append((f"scripts/{generator.name}", sha256(generator.read_bytes())))
    name_width = max(len(name) for name, _ in sources)
    out = [
        f"// Generated by scripts/{generator.name} from the Unicode Character",
        f"// Database {version}. Do not edit: regenerate it with",
        "//   cmake --build build/dev --target unicode_tables",
        "//",
        "// Inputs (SHA-256):",
        *(f"//   {name:<{name_width}}  {digest}" for name, digest in sources),
        "",
        '#include "core/unicode/character_properties.h"',
        '#include "core/unicode/line_break_properties.h"',
        "",
        "namespace zanfo::unicode {",
        "",
        f'const std::string_view kUnicodeVersion = "{version}";',
        "",
        "namespace detail {",
        "",
        "// clang-format off",
        f"const CharacterProperties kRecords[{len(tables.records)}] = {{",
    ]
    records = [f"{{GraphemeClass::{grapheme}, {_bool(pictographic)}, EastAsianWidth::{width}}},"
               for grapheme, pictographic, width, _, _ in tables.records]
    out += _numbered(records)
    out += ["};", "",
            f"const LineBreakProperties kLineBreakRecords[{len(tables.records)}] = {{"]
    line_breaks = [f"{{LineBreakClass::{line_break}, {_bool(width in EAST_ASIAN_FORMS)}, "
                   f"{_bool(unassigned_pictographic)}}},"
                   for _, _, width, line_break, unassigned_pictographic in tables.records]
    out += _numbered(line_breaks)
    per_line = 16
    out += ["};", "",
            f"const std::uint8_t kSectionIndex[{len(tables.section_index)}] = {{"]
    for start in range(0, len(tables.section_index), per_line):
        row = tables.section_index[start:start + per_line]
        first = start * SECTION_SPAN
        last = first + len(row) * SECTION_SPAN - 1
        out.append("    " + " ".join(f"{n:3}," for n in row) + f"  // U+{first:04X}..U+{last:04X}")
    out += ["};", "",
            f"const std::uint8_t kSections[{len(tables.sections) * SECTION_SIZE}] = {{"]
    for n, section in enumerate(tables.sections):
        first = tables.section_first_use[n]
        out.append(f"    // section {n}, first used for U+{first:04X}..U+{first + SECTION_SPAN - 1:04X}")
        for start in range(0, SECTION_SIZE, per_line):
            out.append("    " + " ".join(f"{g:3}," for g in section[start:start + per_line]))
    out += ["};", "",
            f"const std::uint16_t kGroups[{len(tables.groups) * GROUP_SIZE}] = {{"]
    for n, group in enumerate(tables.groups):
        first = tables.group_first_use[n]
        out.append(f"    // group {n}, first used for U+{first:04X}..U+{first + GROUP_SPAN - 1:04X}")
        out.append("    " + " ".join(f"{b:3}," for b in group))
    out += ["};", "",
            f"const std::uint8_t kBlocks[{len(tables.blocks) * BLOCK_SIZE}] = {{"]
    for n, block in enumerate(tables.blocks):
        out.append("    " + " ".join(f"{r:3}," for r in block) + f"  // {n}")
    out += ["};", "// clang-format on", "", "}  // namespace detail", "",
            "}  // namespace zanfo::unicode", ""]
    return "\n".join(out)


def _bool(flag: bool) -> str:
    return "true" if flag else "false"


def _numbered(rows: list[str]) -> list[str]:
    width = max(len(row) for row in rows)
    return [f"    {row:<{width}}  // {n}" for n, row in enumerate(rows)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ucd", type=pathlib.Path, default=pathlib.Path("/usr/share/unicode"))
    parser.add_argument("--output", type=pathlib.Path,
                        default=pathlib.Path(__file__).parent.parent / "src/core/unicode/unicode_tables.cpp")
    parser.add_argument("--compare-with", type=pathlib.Path)
    args = parser.parse_args()

    absent = [name for name in INPUTS if not (args.ucd / name).is_file()]
    if absent:
        print(f"{args.ucd} lacks {', '.join(absent)} (Debian: apt-get install unicode-data)")
        return EXIT_NO_DATA
    try:
        files = [UcdFile(args.ucd, name) for name in INPUTS]
        version = common_version(files)
        categories = general_categories(files[4])
        widths = east_asian_widths(files[0], categories)
        classes = grapheme_classes(files[1])
        pictographic = extended_pictographic(files[2])
        line_breaks = line_break_classes(files[3], categories)
        unassigned = unassigned_pictographic(pictographic, categories, line_breaks)
        tables = Tables(list(zip(classes, (flag == 1 for flag in pictographic), widths, line_breaks, unassigned)))
    except DataError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    text = render(version, files, tables)
    args.output.write_text(text, encoding="utf-8", newline="\n")
    print(f"{args.output}: Unicode {version}, {len(tables.records)} records, {len(tables.blocks)} blocks, "
          f"{len(tables.groups)} groups, {len(tables.sections)} sections, {tables.size()} bytes")

    if args.compare_with:
        expected = args.compare_with.read_text(encoding="utf-8")
        if expected != text:
            diff = difflib.unified_diff(expected.splitlines(), text.splitlines(),
                                        str(args.compare_with), str(args.output), lineterm="")
            print("\n".join(list(diff)[:40]), file=sys.stderr)
            print(f"{args.compare_with} is not what the generator writes from {args.ucd}: "
                  "regenerate it with cmake --build <build dir> --target unicode_tables",
                  file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
