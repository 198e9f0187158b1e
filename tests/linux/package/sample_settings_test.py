#!/usr/bin/env python3
"""The sample settings files: Shift-JIS with CR LF for Windows, UTF-8 with LF
for Linux. Both quote with "> " and leave the rest at its defaults, and they
differ only in the remarks at their top, so that they cannot drift apart.

Usage: sample_settings_test.py WINDOWS_SAMPLE LINUX_SAMPLE"""

import sys
import unittest

WINDOWS, LINUX = "", ""

# What a first run does: quote, and nothing else.
SETTINGS = ['引用符="> "', '１行桁数="-1"', '半角カナ変換フラグ="0"']


def read_lines(path: str, encoding: str, line_end: str) -> list[str]:
    with open(path, "rb") as file:
        text = file.read().decode(encoding)
    if not text.endswith(line_end):
        raise ValueError(f"{path} does not end with {line_end!r}")
    lines = text[:-len(line_end)].split(line_end)
    if any("\r" in line or "\n" in line for line in lines):
        raise ValueError(f"{path} has a line end other than {line_end!r}")
    return lines


class SampleSettingsTest(unittest.TestCase):
    def setUp(self):
        self.windows = read_lines(WINDOWS, "cp932", "\r\n")
        self.linux = read_lines(LINUX, "utf-8", "\n")

    def test_both_quote_and_keep_the_other_defaults(self):
        for name, lines in (("Windows", self.windows), ("Linux", self.linux)):
            with self.subTest(name):
                self.assertEqual([line for line in lines if not line.startswith(";")], SETTINGS)

    def test_only_the_remarks_at_the_top_differ(self):
        common = 0
        while (common < min(len(self.windows), len(self.linux))
               and self.windows[-1 - common] == self.linux[-1 - common]):
            common += 1
        for name, lines in (("Windows", self.windows), ("Linux", self.linux)):
            with self.subTest(name):
                own = lines[:len(lines) - common]
                self.assertTrue(all(line.startswith(";") for line in own), own)


if __name__ == "__main__":
    WINDOWS, LINUX = sys.argv[1:3]
    del sys.argv[1:3]
    unittest.main(verbosity=2)
