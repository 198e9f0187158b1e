#!/usr/bin/env python3
"""zanfo as a pipe filter, and its command line. Usage: filter_test.py ZANFO"""

import dataclasses
import os
import sys
import unittest

from zanfo_harness import JAPANESE, QUOTE, Installation, Settings

ZANFO = ""


def sjis(text: str) -> bytes:
    return text.encode("cp932")


@dataclasses.dataclass(frozen=True)
class Case:
    name: str
    settings: Settings | None
    arguments: tuple[str, ...]
    stdin: bytes
    stdout: bytes
    exit_code: int = 0
    # A part of the one line on standard error; no line when empty.
    stderr: str = ""
    locale: str = "C.UTF-8"


CASES = [
    # --raw: the clipboard block itself, byte for byte.
    Case("raw kana converted and wrapped", JAPANESE, ("--filter", "--raw"),
         sjis("ﾊﾝｶｸｶﾀｶﾅﾃﾞｽ\r\nabc"), sjis("> ハンカクカ\r\n> タカナデス\r\n> abc")),
    Case("raw taken up to its first NUL", QUOTE, ("--filter", "--raw"),
         b"a\r\nb\0c\r\n", b"> a\r\n> b"),
    Case("raw empty input", QUOTE, ("--filter", "--raw"), b"", b"> "),
    Case("raw lone LF ends no line", QUOTE, ("--filter", "--raw"), b"a\nb\rc", b"> a\nb\rc"),
    Case("raw bytes unconverted", QUOTE, ("--filter", "--raw"),
         b"\xff\x80\xa0", b"> \xff\x80\xa0"),
    Case("raw without settings", None, ("--filter", "--raw"), b"x\r\ny", b"x\r\ny"),
    # Encoded text: LF line ends stay LF, CR LF ones stay CR LF.
    Case("UTF-8 kana converted and wrapped", JAPANESE, ("--filter", "--encoding=UTF-8"),
         "ﾊﾝｶｸｶﾀｶﾅﾃﾞｽ\n日本語のテキスト\n".encode(),
         "> ハンカクカ\n> タカナデス\n> 日本語のテ\n> キスト\n> ".encode()),
    Case("UTF-8 CR LF kept", QUOTE, ("--filter", "--encoding", "UTF-8"),
         b"a\r\nb", b"> a\r\n> b"),
    Case("encoding of the locale", QUOTE, ("--filter",),
         "日本\n".encode(), "> 日本\n> ".encode()),
    Case("EUC-JP", JAPANESE, ("--filter", "--encoding=EUC-JP"),
         "ｶﾅ\n".encode("euc_jp"), "> カナ\n> ".encode("euc_jp")),
    Case("UTF-8 without settings", None, ("--filter",), "行\n".encode(), "行\n".encode()),
    # Input that cannot be quoted without loss: no output at all.
    Case("emoji", QUOTE, ("--filter",), "smile 😀\n".encode(), b"", 1, "holds U+1F600"),
    Case("yen sign would come back as a backslash", QUOTE, ("--filter",),
         "¥100".encode(), b"", 1, "would give back as U+005C"),
    Case("not UTF-8", QUOTE, ("--filter",), b"ok\n\xff\n", b"", 1,
         "is not valid UTF-8 (byte 3)"),
    Case("NUL in text", QUOTE, ("--filter",), b"a\0b", b"", 1, "NUL"),
    Case("Japanese in an ASCII locale", QUOTE, ("--filter",), "日本".encode(), b"", 1,
         "is not valid", locale="C"),
    Case("quoted text the encoding cannot hold", Settings(quote_mark="＞"),
         ("--filter", "--encoding=ISO-8859-1"), b"cafe", b"", 1,
         "holds U+FF1E, which ISO-8859-1 cannot"),
    # The command line.
    Case("unknown option", QUOTE, ("--frobnicate",), b"", b"", 2, "unknown argument"),
    Case("stray argument", QUOTE, ("--filter", "file.txt"), b"", b"", 2, "unknown argument"),
    Case("raw without filter", QUOTE, ("--raw",), b"", b"", 2, "go with --filter"),
    Case("raw and an encoding", QUOTE, ("--filter", "--raw", "--encoding=UTF-8"), b"", b"", 2,
         "--raw"),
    Case("unknown encoding", QUOTE, ("--filter", "--encoding=NO-SUCH"), b"", b"", 2,
         "unknown encoding 'NO-SUCH'"),
    Case("version", QUOTE, ("--version",), b"", b"zanfo 1.0.0\n"),
]


class FilterTest(unittest.TestCase):
    installations: dict[Settings | None, Installation] = {}

    @classmethod
    def tearDownClass(cls):
        for installation in cls.installations.values():
            installation.remove()

    def installed(self, settings: Settings | None) -> Installation:
        if settings not in self.installations:
            self.installations[settings] = Installation(ZANFO, settings)
        return self.installations[settings]

    def test_cases(self):
        for case in CASES:
            with self.subTest(case.name):
                env = {"PATH": os.environ["PATH"], "LC_ALL": case.locale}
                result = self.installed(case.settings).run(*case.arguments, stdin=case.stdin,
                                                           env=env)
                self.assertEqual(result.stdout, case.stdout)
                self.assertEqual(result.returncode, case.exit_code, result.stderr)
                stderr = result.stderr.decode()
                if case.stderr:
                    self.assertIn(case.stderr, stderr.splitlines()[0])
                    self.assertTrue(case.exit_code == 2 or stderr.count("\n") == 1, stderr)
                else:
                    self.assertEqual(stderr, "")

    def test_help_names_the_settings_file_beside_the_program(self):
        installation = self.installed(QUOTE)
        result = installation.run("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn(os.path.join(installation.directory, "Zanfo.ini"), result.stdout.decode())

    def test_without_a_desktop_nothing_happens(self):
        for env, reason in (({}, "neither WAYLAND_DISPLAY nor DISPLAY"),
                            ({"DISPLAY": ":99", "WAYLAND_DISPLAY": "wayland-99"},
                             "no clipboard tool")):
            with self.subTest(reason):
                result = self.installed(QUOTE).run(env={"PATH": "/nonexistent", **env})
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stdout, b"")
                self.assertIn(reason, result.stderr.decode())


if __name__ == "__main__":
    ZANFO = sys.argv.pop(1)
    unittest.main(verbosity=2)
