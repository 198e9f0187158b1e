#!/usr/bin/env python3
"""The counts of bench/reflow/metrics.py on small texts made by hand: each
counter counts what it says, and a faithful output counts nothing."""

import dataclasses
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "reflow"))
import metrics  # noqa: E402


def source(*lines: str, kinds: str = "") -> metrics.Input:
    """Input lines, each a paragraph of its own unless kinds says otherwise:
    one letter a line, p going on with the paragraph above (after a first
    line), i beginning a list item, s a structured line, P a new paragraph."""
    truth = []
    paragraph = -1
    for index, line in enumerate(lines):
        kind = kinds[index] if kinds else "P"
        if kind != "p" or paragraph < 0:
            paragraph += 1
        truth.append((paragraph if line else -1, "b" if not line else "p" if kind == "P" else kind))
    return metrics.Input(list(lines), truth)


def quoted(*lines: str) -> str:
    return "".join(metrics.QUOTE + line + "\n" for line in lines)


@dataclasses.dataclass
class Case:
    name: str
    source: metrics.Input
    output: str
    width: int
    # The counters that are not 0; every other counter must be.
    expected: dict[str, int]


JAPANESE = source("あいうえお。かきくけこ")
ENGLISH = source("one two three four")
URL = source("see https://example.org/a/b now")
CASES = [
    Case("faithful output counts nothing", ENGLISH, quoted("one two three four"), 40, {}),
    # kinsoku
    Case("。 begins a line", JAPANESE, quoted("あいうえお", "。かきくけこ"), 12,
         {"kinsoku": 1, "inserted_breaks": 1}),
    Case("「 ends a line", source("ああ「いい」う"), quoted("ああ「", "いい」う"), 10,
         {"kinsoku": 1, "inserted_breaks": 1, "comb": 1}),
    Case("ー and small kana begin no line", source("データーのッ"), quoted("デ", "ータ", "ーの", "ッ"), 4,
         {"kinsoku": 3, "inserted_breaks": 3, "comb": 1}),
    Case("a line that began so in the input is no fault", source("あいう", "。えお", kinds="Pp"),
         quoted("あいう", "。えお"), 10, {"comb": 1}),
    # tokens
    Case("a URL split that fits the next line", URL, quoted("see https://example.org/", "a/b now"), 24,
         {"token_splits": 1, "inserted_breaks": 1}),
    Case("a URL longer than a line may split",
         source("x https://example.org/aaaaaaaaaaaaaaaaaaaa/bbb"),
         quoted("x", "https://example.org/", "aaaaaaaaaaaaaaaaaaaa/bbb"), 24,
         {"inserted_breaks": 2, "short": 1, "comb": 1}),
    Case("the marks of the next line take room from the token", source("> > see apt-key now"),
         quoted("> > see", "> > apt-", "> > key", "> > now"), 10, {"inserted_breaks": 3}),
    Case("a break between Japanese and a word is no token split", source("設定はhttps://example.org"),
         quoted("設定は", "https://example.org"), 20, {"inserted_breaks": 1, "short": 1}),
    # widths
    Case("a line over the width", ENGLISH, quoted("one two three four"), 10, {"over_width": 1}),
    Case("a lone unit and hanging punctuation are within it", source("https://example.org/abcdef", "あいう。"),
         quoted("https://example.org/abcdef", "あいう。"), 6, {}),
    Case("two hanging marks are not", source("あいう。。"), quoted("あいう。。"), 6, {"over_width": 1}),
    Case("a line shown wider by its tabs", source("\tx\tabcdefgh", "a\tb"), quoted("\tx\tabcdefgh", "a\tb"), 20,
         {"tab_over": 1}),
    Case("trailing spaces are no width", ENGLISH, quoted("one two ", "three four"), 10,
         {"inserted_breaks": 1, "break_spaces": 1}),
    # depth, indentation, joins
    Case("two depths on one line", source("> > one two", "> three"), quoted("> > one two three"), 40,
         {"depth_lost": 1, "joins": 1}),
    Case("a deeper mark in the text", source("echo s > /proc/sysrq-trigger"),
         quoted("echo s", "> /proc/sysrq-trigger"), 22, {"depth_lost": 1, "changed": 1, "short": 1}),
    Case("a list item continues at the edge", source("- item text that wraps", kinds="i"),
         quoted("- item text", "that wraps"), 12, {"indent_lost": 1, "inserted_breaks": 1}),
    Case("a list item continues under its text", source("- item text that wraps", kinds="i"),
         quoted("- item text", "  that wraps"), 12, {"inserted_breaks": 1}),
    Case("an indented line loses its indentation", source("    indented words here"),
         quoted("    indented", "words here"), 12, {"indent_lost": 1, "inserted_breaks": 1}),
    Case("structured lines joined", source("\tcode one", "\tcode two", kinds="ss"),
         quoted("\tcode one code two"), 40, {"joins": 1}),
    Case("a paragraph's lines joined are no join", source("one two", "three four", kinds="Pp"),
         quoted("one two three four"), 40, {}),
    # characters
    Case("a letter replaced", ENGLISH, quoted("one twX three four"), 40, {"changed": 1}),
    Case("two letters swapped at the end", ENGLISH, quoted("one two three fuor"), 40, {"changed": 2}),
    Case("spaces within a line collapsed", source("one  two"), quoted("one two"), 40, {"changed": 1}),
    Case("an English join without its space", source("one two", "three", kinds="Pp"), quoted("one twothree"), 40,
         {"changed": 1}),
    Case("a Japanese join with a space", source("日本語の", "文章", kinds="Pp"), quoted("日本語の 文章"), 40,
         {"changed": 1}),
    Case("two spaces at a join", source("end.", "Next", kinds="Pp"), quoted("end.  Next"), 40, {"changed": 1}),
    Case("a text cut short", ENGLISH, quoted("one two three"), 40, {"changed": 4}),
    Case("marks in the text", source("> > one", "> > two", kinds="Pp"), quoted("> > one > > two"), 40,
         {"changed": 2}),
    # fill
    Case("a comb line inside a paragraph", source("aaaa bbbb cc dddd eeee"),
         quoted("aaaa bbbb", "cc", "dddd eeee"), 10, {"short": 1, "comb": 1, "fill": 0.55, "inserted_breaks": 2}),
    Case("a short line whose next word would not fit is no comb line", source("aaaa bbbb cc dddddddd ee"),
         quoted("aaaa bbbb", "cc", "dddddddd", "ee"), 10, {"short": 1, "fill": 19 / 30, "inserted_breaks": 3}),
    Case("a short line of a paragraph kept apart in the input",
         source("Dear Ann, here is", "the text", kinds="Pp"), quoted("Dear Ann,", "here is the text"), 40,
         {"short": 1, "comb": 1, "fill": 0.225, "inserted_breaks": 1}),
    Case("Japanese lines join without a space", source("あいうえおか"), quoted("あいう", "えおか"), 10,
         {"comb": 1, "fill": 0.6, "inserted_breaks": 1}),
    Case("lines of a structured line cut apart count too", source("| aaaa | bb | cccc |", kinds="s"),
         quoted("| aaaa | bb |", "cccc |"), 30, {"short": 1, "comb": 1, "fill": 13 / 30, "inserted_breaks": 1}),
    Case("the last line of a paragraph is no comb line", source("aaaa bbbb cc"), quoted("aaaa bbbb", "cc"), 10,
         {"fill": 0.9, "inserted_breaks": 1}),
]


class MetricsTest(unittest.TestCase):
    def test_cases(self) -> None:
        zero = {field.name: 0 for field in dataclasses.fields(metrics.Counts)
                if field.name not in ("lines", "where")}
        for case in CASES:
            with self.subTest(case.name):
                counts = metrics.measure(case.source, case.output, case.width)
                got = {name: getattr(counts, name) for name in zero}
                want = dict(zero, **case.expected)
                if "fill" in case.expected:
                    self.assertAlmostEqual(got.pop("fill"), want.pop("fill"))
                else:
                    got.pop("fill")
                    want.pop("fill")
                self.assertEqual(want, got)

    def test_found_lines(self) -> None:
        counts = metrics.measure(JAPANESE, quoted("あいうえお", "。かきくけこ"), 10)
        self.assertEqual({"kinsoku": [1]}, {name: lines for name, lines in counts.where.items()
                                            if name == "kinsoku"})

    def test_lining_up_finds_the_thread_again(self) -> None:
        mapping, changes = metrics.align("abcdefgh ijklmnop", "abcXefgh ijklmnop")
        self.assertEqual([(3, 1)], changes)
        self.assertEqual(list(range(3)) + [-1] + list(range(4, 17)), mapping)

    def test_prefix(self) -> None:
        for text, depth, indent, content in [
                ("> > text", 2, 0, "text"), (">>text", 2, 0, "text"), ("    code", 0, 4, "code"),
                (">     code", 1, 4, "code"), ("> \tcode", 1, 8, "code"), ("\u3000段落", 0, 2, "段落"),
                ("| a | b |", 0, 0, "a | b |"), ("＞ 全角", 1, 0, "全角")]:
            with self.subTest(text):
                line = metrics.parse_line(text)
                self.assertEqual((depth, indent, content), (line.depth, line.indent, line.content))


if __name__ == "__main__":
    unittest.main()
