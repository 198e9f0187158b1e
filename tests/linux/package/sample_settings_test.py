#!/usr/bin/env python3
"""The sample settings files: Shift-JIS with CR LF for Windows, UTF-8 with LF
for Linux. Both quote with "> "; the Windows one leaves the rest at its
defaults, the Linux one fills lines of 72 bytes by the line-breaking rules
with their quote marks carried on, joins the paragraphs their sender wrapped
and lets 。 and 、 hang. Beyond the remarks at their top they
differ only in those values, so that they cannot drift apart. The readmes
beside the Windows sample, in English (UTF-8 with a byte order mark, so that
the keys show on any system) and in Japanese (Shift-JIS), name every key.

Usage: sample_settings_test.py WINDOWS_SAMPLE LINUX_SAMPLE README README_JA"""

import sys
import unittest

WINDOWS, LINUX, README, README_JA = "", "", "", ""

# What a first run does: on Windows quote, and nothing else; on Linux also
# fill the lines, as a mail reader's quoting does.
WINDOWS_SETTINGS = ['引用符="> "', '１行桁数="-1"', '半角カナ変換フラグ="0"', '禁則処理フラグ="0"', '引用継続フラグ="0"',
                    '段落整形フラグ="0"', 'ぶら下げフラグ="0"']
LINUX_SETTINGS = ['引用符="> "', '１行桁数="72"', '半角カナ変換フラグ="0"', '禁則処理フラグ="1"', '引用継続フラグ="1"',
                  '段落整形フラグ="1"', 'ぶら下げフラグ="1"']


def without_values(lines: list[str]) -> list[str]:
    """The lines with each key line cut to its key."""
    return [line if line.startswith(";") else line.split("=")[0] for line in lines]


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

    def test_each_sets_what_a_first_run_does(self):
        for name, lines, settings in (("Windows", self.windows, WINDOWS_SETTINGS),
                                      ("Linux", self.linux, LINUX_SETTINGS)):
            with self.subTest(name):
                self.assertEqual([line for line in lines if not line.startswith(";")], settings)

    def test_only_the_remarks_at_the_top_and_the_values_differ(self):
        windows, linux = without_values(self.windows), without_values(self.linux)
        common = 0
        while (common < min(len(windows), len(linux))
               and windows[-1 - common] == linux[-1 - common]):
            common += 1
        for name, lines in (("Windows", self.windows), ("Linux", self.linux)):
            with self.subTest(name):
                own = lines[:len(lines) - common]
                self.assertTrue(all(line.startswith(";") for line in own), own)


class ReadMeTest(unittest.TestCase):
    def test_each_names_every_key(self):
        keys = [setting.split("=")[0] for setting in WINDOWS_SETTINGS]
        for path, encoding in ((README, "utf-8-sig"), (README_JA, "cp932")):
            with self.subTest(path):
                with open(path, "rb") as file:
                    data = file.read()
                if encoding == "utf-8-sig":
                    self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "no byte order mark")
                text = "\n".join(read_lines(path, encoding, "\r\n"))
                self.assertEqual([key for key in keys if key not in text], [])


if __name__ == "__main__":
    WINDOWS, LINUX, README, README_JA = sys.argv[1:5]
    del sys.argv[1:5]
    unittest.main(verbosity=2)
