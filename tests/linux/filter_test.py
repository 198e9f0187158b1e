#!/usr/bin/env python3
"""zanfo as a pipe filter, and its command line. Usage: filter_test.py ZANFO"""

import dataclasses
import enum
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from zanfo_harness import JAPANESE, QUOTE, TIME_LIMIT, Installation, Settings

ZANFO = ""


def sjis(text: str) -> bytes:
    return text.encode("cp932")


class Keys(enum.IntFlag):
    """The keys that fill lines."""
    RULES = 1
    CONTINUATION = 2
    REFLOW = 4
    HANGING = 8


BOTH = Keys.RULES | Keys.CONTINUATION
ALL = BOTH | Keys.REFLOW | Keys.HANGING


def filling(width: int, keys: Keys) -> Settings:
    """Settings that quote with "> " and fill lines at `width` with `keys`."""
    return Settings(quote_mark="> ", line_width=width, line_break_flag=int(Keys.RULES in keys),
                    quote_continuation_flag=int(Keys.CONTINUATION in keys),
                    paragraph_reflow_flag=int(Keys.REFLOW in keys), hanging_punctuation_flag=int(Keys.HANGING in keys))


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
    # LC_ALL; None for none at all.
    locale: str | None = "C.UTF-8"


CASES = [
    # --raw: the clipboard block itself, byte for byte.
    Case("raw kana converted and wrapped", JAPANESE, ("--filter", "--raw"),
         sjis("ﾊﾝｶｸｶﾀｶﾅﾃﾞｽ\r\nabc"), sjis("> ハンカクカ\r\n> タカナデス\r\n> abc")),
    # A NUL is a character of the stream like any other.
    Case("raw NUL passes through", QUOTE, ("--filter", "--raw"),
         b"ab\0cd\r\nef", b"> ab\0cd\r\n> ef"),
    Case("raw lead byte before NUL stands alone", QUOTE, ("--filter", "--raw"),
         b"\x82\0\r\n", b"> \x82\0\r\n> "),
    Case("raw empty input", QUOTE, ("--filter", "--raw"), b"", b"> "),
    Case("raw lone LF ends no line", QUOTE, ("--filter", "--raw"), b"a\nb\rc", b"> a\nb\rc"),
    Case("raw bytes unconverted", QUOTE, ("--filter", "--raw"),
         b"\xff\x80\xa0", b"> \xff\x80\xa0"),
    Case("raw without settings", None, ("--filter", "--raw"), b"x\r\ny", b"x\r\ny"),
    # Encoded text: LF line ends stay LF, CR LF ones stay CR LF, and a final
    # line end ends the last line.
    Case("UTF-8 kana converted and wrapped", JAPANESE, ("--filter", "--encoding=UTF-8"),
         "ﾊﾝｶｸｶﾀｶﾅﾃﾞｽ\n日本語のテキスト\n".encode(),
         "> ハンカクカ\n> タカナデス\n> 日本語のテ\n> キスト\n".encode()),
    Case("UTF-8 CR LF kept", QUOTE, ("--filter", "--encoding", "UTF-8"),
         b"a\r\nb\r\n", b"> a\r\n> b\r\n"),
    Case("as many lines out as in", QUOTE, ("--filter",), b"a\nb\n", b"> a\n> b\n"),
    Case("no line end added", QUOTE, ("--filter",), b"a\nb", b"> a\n> b"),
    Case("an empty last line is quoted", QUOTE, ("--filter",), b"a\n\n", b"> a\n> \n"),
    Case("encoding of the locale", QUOTE, ("--filter",),
         "日本\n".encode(), "> 日本\n".encode()),
    Case("EUC-JP", JAPANESE, ("--filter", "--encoding=EUC-JP"),
         "ｶﾅ\n".encode("euc_jp"), "> カナ\n".encode("euc_jp")),
    Case("UTF-8 without settings", None, ("--filter",), "行\n".encode(), "行\n".encode()),
    # Characters outside code page 932 pass through whole, and keep their width.
    Case("worked example", Settings(quote_mark="> ", line_width=10), ("--filter",),
         "10時〜12時 café 😀 𠮷野家".encode(),
         "> 10時〜12時\n>  café 😀 \n> 𠮷野家".encode()),
    Case("what code page 932 cannot hold", QUOTE, ("--filter",),
         "10時〜12時 café – 😀 𠮷野家 −5℃ 한국\n".encode(),
         "> 10時〜12時 café – 😀 𠮷野家 −5℃ 한국\n".encode()),
    Case("look-alikes kept", QUOTE, ("--filter",), "¥100 ～\n".encode(), "> ¥100 ～\n".encode()),
    Case("NUL kept", QUOTE, ("--filter",), b"a\0b", b"> a\0b"),
    Case("a flag is never split", Settings(quote_mark="> ", line_width=3), ("--filter",),
         "ab🇯🇵".encode(), "> ab\n> 🇯🇵".encode()),
    # Settings in UTF-8, whose quote mark may be any text.
    Case("UTF-8 settings", Settings(quote_mark="▶ ", line_width=10, utf8=True), ("--filter",),
         "日本語のテキストです\n".encode(), "▶ 日本語のテ\n▶ キストです\n".encode()),
    Case("raw with a UTF-8 quote mark code page 932 holds", Settings(quote_mark="＞ ", utf8=True),
         ("--filter", "--raw"), b"a\r\nb", b"\x81\x84 a\r\n\x81\x84 b"),
    Case("raw with a UTF-8 quote mark code page 932 lacks", Settings(quote_mark="▶ ", utf8=True),
         ("--filter", "--raw"), b"a", b"", 1, "the quote mark holds U+25B6, which code page 932 cannot"),
    Case("LF and CR LF in one text, each kept", QUOTE, ("--filter",),
         b"one\ntwo\nthree\r\n", b"> one\n> two\n> three\r\n"),
    # A break ends its line as the line of the text it breaks ends, though
    # the line before ended otherwise; a join takes the line end away, and
    # the others stay as written.
    Case("filled lines keep the text's line ends", filling(30, ALL), ("--filter",),
         b"Hi,\r\nThe quick brown fox jumps over the lazy dog and keeps running on\nuntil the end.\nThat is all.\r\n",
         b"> Hi,\r\n> The quick brown fox jumps over\n> the lazy dog and keeps running\n> on until the end.\n"
         b"> That is all.\r\n"),
    Case("a byte-order mark stays in front", QUOTE, ("--filter",),
         "\ufeffa\nb\n".encode(), "\ufeff> a\n> b\n".encode()),
    # A byte that is not UTF-8 passes through, so that a stream is never
    # refused halfway.
    Case("bytes that are not UTF-8 pass through", QUOTE, ("--filter",), b"ok\n\xff\xe3\x81\n",
         b"> ok\n> \xff\xe3\x81\n"),
    # The C and POSIX locales, as cron jobs, env -i and containers have them,
    # read and write UTF-8 rather than ASCII; ASCII named stays ASCII.
    Case("UTF-8 in the C locale", QUOTE, ("--filter",), "ｶﾞ 東京\n".encode(), "> ｶﾞ 東京\n".encode(),
         locale="C"),
    Case("UTF-8 in the POSIX locale", QUOTE, ("--filter",), "日本".encode(), "> 日本".encode(), locale="POSIX"),
    Case("UTF-8 without a locale", QUOTE, ("--filter",), "日本".encode(), "> 日本".encode(), locale=None),
    Case("ASCII named refuses other text", QUOTE, ("--filter", "--encoding=ASCII"), "日本".encode(), b"", 1,
         "the input is not valid ASCII (byte 0)", locale="C"),
    # Another encoding streams: the text before a byte that is not valid in
    # it is quoted and written, and the run stops there.
    Case("EUC-JP stops at a byte it does not hold", QUOTE, ("--filter", "--encoding=EUC-JP"),
         "日本\nx".encode("euc_jp") + b"\xffy\n", "> 日本\n> x".encode("euc_jp"), 1,
         "the input is not valid EUC-JP (byte 6)"),
    Case("EUC-JP ending inside a character", QUOTE, ("--filter", "--encoding=EUC-JP"),
         "日本\n".encode("euc_jp") + b"\xc6", "> 日本\n".encode("euc_jp"), 1,
         "the input is not valid EUC-JP (byte 5)"),
    Case("ISO-2022-JP ends in its initial state", QUOTE, ("--filter", "--encoding=ISO-2022-JP"),
         "a\n日本".encode("iso2022_jp"), "> a\n> 日本".encode("iso2022_jp")),
    Case("UTF-16 with its byte-order mark", QUOTE, ("--filter", "--encoding=UTF-16"),
         "a\n日本\n".encode("utf-16"), "> a\n> 日本\n".encode("utf-16")),
    Case("a quote mark the encoding cannot hold stops before any line", Settings(quote_mark="＞"),
         ("--filter", "--encoding=ISO-8859-1"), b"cafe", b"", 1,
         "the quote mark holds U+FF1E, which ISO-8859-1 cannot"),
    # The command line.
    Case("unknown option", QUOTE, ("--frobnicate",), b"", b"", 2, "unknown argument"),
    Case("stray argument", QUOTE, ("--filter", "file.txt"), b"", b"", 2, "unknown argument"),
    Case("raw without filter", QUOTE, ("--raw",), b"", b"", 2, "go with --filter"),
    Case("raw and an encoding", QUOTE, ("--filter", "--raw", "--encoding=UTF-8"), b"", b"", 2,
         "--raw"),
    Case("unknown encoding", QUOTE, ("--filter", "--encoding=NO-SUCH"), b"", b"", 2,
         "unknown encoding 'NO-SUCH'"),
    Case("version", QUOTE, ("--version",), b"", b"zanfo 1.0.0\n"),
    Case("version with an unknown argument", QUOTE, ("--version", "--bogus"), b"", b"", 2, "unknown argument"),
]

# Lines filled by the line-breaking rules and with their quote marks carried
# on: the example that shows the two keys, and their edges.
EXAMPLE = ("This is a long English sentence that will certainly need wrapping somewhere in the middle.\n"
           "「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはhttps://example.com/a/very/long/path/here です。\n"
           "> > Already quoted text that is also quite long and will wrap at the width\n")
FILL_CASES = [
    ("the example with both keys", 72, BOTH, EXAMPLE,
     "> This is a long English sentence that will certainly need wrapping\n"
     "> somewhere in the middle.\n"
     "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬは\n"
     "> https://example.com/a/very/long/path/here です。\n"
     "> > > Already quoted text that is also quite long and will wrap at the\n"
     "> > > width\n"),
    ("the example with the line-breaking rules alone", 72, Keys.RULES, EXAMPLE,
     "> This is a long English sentence that will certainly need wrapping\n"
     "> somewhere in the middle.\n"
     "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬは\n"
     "> https://example.com/a/very/long/path/here です。\n"
     "> > > Already quoted text that is also quite long and will wrap at the\n"
     "> width\n"),
    ("the example with the quote continuation alone", 72, Keys.CONTINUATION, EXAMPLE,
     "> This is a long English sentence that will certainly need wrapping somewh\n"
     "> ere in the middle.\n"
     "> 「東京都の天気は、晴れのち曇り。」と言った。明日は雨でしょう。ＵＲＬはht\n"
     "> tps://example.com/a/very/long/path/here です。\n"
     "> > > Already quoted text that is also quite long and will wrap at the wid\n"
     "> > > th\n"),
    ("a word longer than the width", 10, BOTH, "ab cdefghijklmnop qr\n", "> ab\n> cdefghijklmnop\n> qr\n"),
    ("a URL longer than the width", 10, BOTH, "https://example.com/abcdefghijkl\n",
     "> https://\n> example.com/\n> abcdefghijkl\n"),
    ("a line of only 「」", 6, BOTH, "「」「」「」\n", "> 「」\n> 「」\n> 「」\n"),
    ("ー and small kana at the width", 10, BOTH, "あいうえおーかきくけっこ\n", "> あいうえ\n> おーかきく\n> けっこ\n"),
    ("marks as wide as the width", 6, BOTH, "> > > > abc def\n", "> > > > > abc def\n"),
    ("an emoji ZWJ family at the break", 6, BOTH, "abcde👨‍👩‍👧 fg\n", "> abcde\n> 👨‍👩‍👧 fg\n"),
    ("a CJ character after a foreign cluster", 4, BOTH, "ab😀ー\n", "> ab\n> 😀ー\n"),
    # What a reply's reader sees with the keys that reflow paragraphs and let
    # punctuation hang: a paragraph its sender wrapped is filled anew, with no
    # space left where a line breaks; tokens stay whole; a tab reaches its stop
    # counted from the start of the written line; indentation and a list
    # item's hang go on.
    ("a re-quoted paragraph its sender wrapped", 72, ALL,
     "> > Once the server has read the request it checks the credentials, then looks\n"
     "> > up the account and returns the balance to the caller, which may take a\n"
     "> > while when the bank is busy.\n",
     "> > > Once the server has read the request it checks the credentials, then\n"
     "> > > looks up the account and returns the balance to the caller, which\n"
     "> > > may take a while when the bank is busy.\n"),
    ("a re-quoted Japanese paragraph joins without a space", 40, ALL,
     "> この文章は送信者のメールソフトで折り返されています。引用する\n"
     "> ときは段落をつなげてから折り返し直すと読みやすくなります。\n",
     "> > この文章は送信者のメールソフトで折り返\n"
     "> > されています。引用するときは段落をつな\n"
     "> > げてから折り返し直すと読みやすくなりま\n"
     "> > す。\n"),
    ("a list item goes on at its hang", 70, ALL,
     "  * Wayland is a same-host GUI communication protocol: new, simpler, faster, no\n"
     "    setuid root binary, and one that every desktop can speak.\n"
     "  * X11 is older.\n",
     ">   * Wayland is a same-host GUI communication protocol: new, simpler,\n"
     ">     faster, no setuid root binary, and one that every desktop can\n"
     ">     speak.\n"
     ">   * X11 is older.\n"),
    # The reflow alone fills by clusters.
    ("an indented paragraph with the reflow alone", 40, Keys.REFLOW,
     "    An indented paragraph that its sender wrapped, with every line of it\n"
     "    indented alike: the reflow keeps it so.\n",
     ">     An indented paragraph that its sende\n"
     ">     r wrapped, with every line of it ind\n"
     ">     ented alike: the reflow keeps it so.\n"),
    # The tab stands at column 2 of the written line and reaches 8: it takes
    # 6 columns of the width, which leaves room for "A line indented by a tab".
    ("indentation by a tab", 30, BOTH, "\tA line indented by a tab goes on at the same tab stop\n",
     "> \tA line indented by a tab\n> \tgoes on at the same tab\n> \tstop\n"),
    ("a URL and a command stay whole", 30, BOTH,
     "Add the line deb http://deb.debian.org/debian stable main to it and run apt-key.\n",
     "> Add the line deb\n> http://deb.debian.org/debian\n> stable main to it and run\n> apt-key.\n"),
    ("no line begins with a > of the text", 11, BOTH, "Run echo s > file as root\n",
     "> Run echo\n> s > file as\n> root\n"),
    ("。 hangs past the width", 26, Keys.RULES | Keys.HANGING, "…\"TO_TEXT\" に置換できます。次の文です。\n",
     "> …\"TO_TEXT\" に置換できます。\n> 次の文です。\n"),
    # A signature is never joined, though its lines are long enough to be.
    ("a signature stays apart", 40, ALL,
     "Thanks for the report. I will look into it tomorrow morning and write\n"
     "back to you.\n\n-- \nJohn Smith <john@example.org>\nhttps://example.org/~john/notes/on/quoting/mail\n",
     "> Thanks for the report. I will look into\n> it tomorrow morning and write back to\n> you.\n> \n"
     "> -- \n> John Smith <john@example.org>\n> https://example.org/~john/notes/on/\n> quoting/mail\n"),
]


def fill_cases() -> list[Case]:
    """Each fill case in UTF-8 with LF line ends, and through --raw in Shift-JIS
    with CR LF line ends where code page 932 holds it."""
    cases = []
    for name, width, keys, text, filled in FILL_CASES:
        settings = filling(width, keys)
        cases.append(Case("filled UTF-8: " + name, settings, ("--filter",), text.encode(), filled.encode()))
        try:
            raw_text = text.replace("\n", "\r\n").encode("cp932")
        except UnicodeEncodeError:
            continue
        # The byte run quotes the empty line after the last line end too.
        raw_filled = (filled.replace("\n", "\r\n") + "> ").encode("cp932")
        cases.append(Case("filled --raw: " + name, settings, ("--filter", "--raw"), raw_text, raw_filled))
    return cases


CASES += fill_cases()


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
                env = {"PATH": os.environ["PATH"]} | ({"LC_ALL": case.locale} if case.locale else {})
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

    def test_help_names_the_settings_file_the_run_reads(self):
        with tempfile.TemporaryDirectory() as config:
            user_settings = os.path.join(config, "zanfo", "Zanfo.ini")
            beside = os.path.join(self.installed(QUOTE).directory, "Zanfo.ini")
            for installation, user_file, named in (
                    (self.installed(QUOTE), False, f"Settings: {beside}\n"),
                    (self.installed(None), False, "Settings: none at "
                     f"{user_settings} or {self.installed(None).directory}/Zanfo.ini, "
                     "so the defaults apply\n"),
                    (self.installed(QUOTE), True, f"Settings: {user_settings}\n")):
                with self.subTest(named):
                    if user_file:
                        os.makedirs(os.path.dirname(user_settings), exist_ok=True)
                        with open(user_settings, "wb") as file:
                            file.write(Settings(quote_mark="| ").file_bytes())
                    env = {"PATH": os.environ["PATH"], "XDG_CONFIG_HOME": config}
                    help_text = installation.run("--help", env=env).stdout.decode()
                    self.assertTrue(help_text.endswith(named), help_text)
                    quoted = installation.run("--filter", stdin=b"x", env=env).stdout
                    self.assertEqual(quoted, b"| x" if user_file else b"> x" if
                                     installation is self.installed(QUOTE) else b"x")

    def test_a_long_stream_is_quoted_in_little_memory(self):
        """A stream goes through as it comes, in UTF-8 and converted from another
        encoding: every line quoted, and the memory stays that of a few pieces of
        it, far below the stream's size. bench/stream.sh sends 4 GiB through the
        optimised build."""
        for arguments, line in ((("--filter",), "日本語のテキスト and some text, café 😀\n".encode()),
                                (("--filter", "--encoding=EUC-JP"),
                                 "日本語のテキスト and some text, ｶﾀｶﾅ\n".encode("euc_jp"))):
            with self.subTest(arguments):
                peak_kib = self.stream_through(arguments, line, (64 << 20) // len(line))
                if not os.environ.get("ZANFO_SANITIZED"):
                    self.assertLess(peak_kib, 16 * 1024)

    def stream_through(self, arguments: tuple[str, ...], line: bytes, count: int) -> int:
        """Pipes `line` `count` times through zanfo, checks that each comes out
        quoted, and gives zanfo's peak memory in KiB."""
        quoted = b"> " + line
        generator = subprocess.Popen(["head", "-n", str(count)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
        # GNU time reports zanfo's own peak memory: a child of this process
        # would count this process's memory too, which it starts as a copy of.
        peak = tempfile.NamedTemporaryFile("r")
        zanfo = subprocess.Popen(["time", "-f", "%M", "-o", peak.name, self.installed(QUOTE).program, *arguments],
                                 stdin=generator.stdout, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 env={"LC_ALL": "C.UTF-8", "PATH": os.environ["PATH"]})
        generator.stdout.close()
        feeder = subprocess.Popen(["yes", line[:-1]], stdout=generator.stdin)
        generator.stdin.close()
        # The output is the quoted line over and over: each piece read is
        # compared with the same stretch of that pattern.
        pattern = quoted * ((1 << 20) // len(quoted) + 2)
        size = 0
        while piece := zanfo.stdout.read(1 << 20):
            offset = size % len(quoted)
            self.assertEqual(piece, pattern[offset:offset + len(piece)], f"at byte {size}")
            size += len(piece)
        self.assertEqual(zanfo.wait(timeout=TIME_LIMIT), 0, zanfo.stderr.read())
        feeder.kill()
        feeder.wait()
        generator.wait()
        self.assertEqual(size, count * len(quoted))
        return int(peak.read())

    def test_settings_that_cannot_be_read_are_passed_over_with_a_word(self):
        """What stands at ~/.config/zanfo/Zanfo.ini but cannot be read never holds the
        run up: zanfo says so, and reads the file beside the program instead."""
        installation = self.installed(QUOTE)
        beside = os.path.join(installation.directory, "Zanfo.ini")
        as_nobody = os.geteuid() == 0
        for what, make, why in (
                ("a directory", os.mkdir, "it is a directory"),
                ("a FIFO", os.mkfifo, "it is not a regular file"),
                ("a file nobody may read", lambda path: open(path, "wb").close() or os.chmod(path, 0),
                 "Permission denied")):
            with self.subTest(what), tempfile.TemporaryDirectory() as config:
                user_settings = os.path.join(config, "zanfo", "Zanfo.ini")
                os.mkdir(os.path.dirname(user_settings))
                make(user_settings)
                env = {"PATH": os.environ["PATH"], "XDG_CONFIG_HOME": config, "LC_ALL": "C.UTF-8"}
                # root reads any file: the run is another user's.
                user = None
                if as_nobody:
                    user = "nobody"
                    for directory in (config, os.path.dirname(user_settings), installation.directory):
                        os.chmod(directory, 0o755)
                told = (f"zanfo: settings file {user_settings} skipped: {why}\n"
                        f"zanfo: settings: {beside}\n")
                result = subprocess.run([installation.program, "--filter"], input=b"x", capture_output=True,
                                        env=env, user=user, timeout=TIME_LIMIT, check=False)
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()), (0, b"> x", told))
                help_text = subprocess.run([installation.program, "--help"], capture_output=True, env=env,
                                           user=user, timeout=TIME_LIMIT, check=False).stdout.decode()
                self.assertTrue(help_text.endswith(
                    f"Settings: {beside}\n  settings file {user_settings} skipped: {why}\n"), help_text)

    def test_a_quote_mark_line_left_out_is_named(self):
        """A quote mark too long for its line no longer leaves an empty one in silence."""
        with tempfile.TemporaryDirectory() as config:
            os.mkdir(os.path.join(config, "zanfo"))
            path = os.path.join(config, "zanfo", "Zanfo.ini")
            with open(path, "w", encoding="utf-8") as file:
                file.write('; remark\n引用符="' + "q" * 500 + '"\n１行桁数="3"\n')
            result = self.installed(QUOTE).run("--filter", stdin=b"abcd",
                                               env={"PATH": os.environ["PATH"], "XDG_CONFIG_HOME": config})
            self.assertEqual((result.returncode, result.stdout), (0, b"abc\nd"))
            self.assertEqual(result.stderr.decode(), f"zanfo: {path}, line 2: the quote mark is longer than 499 "
                                                     "bytes, the most a line holds, and is left out\n")

    def test_a_quote_mark_that_is_not_shift_jis_is_named(self):
        """A lead byte without its trail byte would read as U+FFFD, which
        SHIFT_JIS then blamed on the input: it is a settings problem."""
        with tempfile.TemporaryDirectory() as config:
            os.mkdir(os.path.join(config, "zanfo"))
            path = os.path.join(config, "zanfo", "Zanfo.ini")
            with open(path, "wb") as file:
                file.write(b'; remark\r\n\x88\xf8\x97\x70\x95\x84="\x82"\r\n')
            for arguments in (("--filter",), ("--filter", "--encoding=SHIFT_JIS"), ("--filter", "--raw")):
                with self.subTest(arguments):
                    result = self.installed(QUOTE).run(*arguments, stdin=b"abc",
                                                       env={"PATH": os.environ["PATH"], "XDG_CONFIG_HOME": config})
                    self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                     (0, b"abc", f"zanfo: {path}, line 2: the quote mark is not valid Shift-JIS, "
                                                 "and is left out\n"))

    def run_with_settings(self, settings: bytes, stdin: bytes):
        """zanfo --filter with `settings` as ~/.config/zanfo/Zanfo.ini; gives the run and the file's path."""
        with tempfile.TemporaryDirectory() as config:
            os.mkdir(os.path.join(config, "zanfo"))
            path = os.path.join(config, "zanfo", "Zanfo.ini")
            with open(path, "wb") as file:
                file.write(settings)
            result = self.installed(QUOTE).run("--filter", stdin=stdin,
                                               env={"PATH": os.environ["PATH"], "XDG_CONFIG_HOME": config})
        return result, path

    def test_lines_that_set_nothing_are_named_and_the_rest_applies(self):
        """Near misses, in a file whose lines end in CR alone, as old Mac editors save them."""
        settings = ('; remark\r1行桁数="3"\r引用符="> \r１行桁数=３\r\ufeff引用符="# "\r'
                    '１行桁数="２"\r引用符="| "\r')
        result, path = self.run_with_settings(settings.encode(), b"abcd")
        self.assertEqual((result.returncode, result.stdout), (0, b"| ab\n| cd"))
        self.assertEqual(result.stderr.decode().splitlines(), [
            f"zanfo: {path}, line 2: the key begins with a half-width 1, where １行桁数 begins with a full-width １, "
            "and the line is left out",
            f"zanfo: {path}, line 3: the value has no closing double quote, and the line is left out",
            f'zanfo: {path}, line 4: the key has no value in double quotes after "=", and the line is left out',
            f"zanfo: {path}, line 5: a byte-order mark (U+FEFF) stands before the UTF-8 key, which hides it, and "
            "the line is left out"])

    def test_a_utf16_settings_file_is_read(self):
        """Notepad's "Unicode", in either byte order."""
        for encoding in ("utf-16-le", "utf-16-be"):
            with self.subTest(encoding):
                text = '\ufeff引用符="▶ "\r\n１行桁数="２"\r\n'
                result, _ = self.run_with_settings(text.encode(encoding), b"abcd")
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, "▶ ab\n▶ cd".encode(), b""))

    def test_an_answer_that_cannot_be_written_fails(self):
        for argument in ("--help", "--version"):
            with self.subTest(argument), open("/dev/full", "wb") as full:
                result = subprocess.run([self.installed(QUOTE).program, argument], stdout=full,
                                        stderr=subprocess.PIPE, timeout=TIME_LIMIT, check=False)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, b"zanfo: write error: No space left on device\n"))

    def test_a_reader_that_stops_ends_the_filter_quietly(self):
        """zanfo --filter | head -c 10: the closed pipe ends zanfo as it ends cat, without a word."""
        process = subprocess.Popen([self.installed(QUOTE).program, "--filter"], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # Enough for zanfo to write a first piece, and then some.
            process.stdin.write(b"text\n" * (1 << 14))
            process.stdin.flush()
            process.stdout.read(10)
            process.stdout.close()
            process.stdin.write(b"text\n" * (1 << 20))
            process.stdin.close()
        except BrokenPipeError:
            pass
        self.assertEqual(process.wait(timeout=TIME_LIMIT), -signal.SIGPIPE)
        self.assertEqual(process.stderr.read(), b"")

    def test_non_blocking_input_and_output_are_waited_for(self):
        """Descriptors another program set non-blocking: zanfo waits for them to be ready."""
        line = "日本語 and text\n".encode()
        count = 1 << 16
        # zanfo's own ends of both pipes are the non-blocking ones.
        input_read, input_write = os.pipe()
        output_read, output_write = os.pipe()
        os.set_blocking(input_read, False)
        os.set_blocking(output_write, False)
        process = subprocess.Popen([self.installed(QUOTE).program, "--filter"], stdin=input_read,
                                   stdout=output_write, stderr=subprocess.PIPE, env={"LC_ALL": "C.UTF-8"})
        os.close(input_read)
        os.close(output_write)

        def feed():
            # A slow writer: zanfo meets an empty pipe now and then.
            with os.fdopen(input_write, "wb") as stdin:
                for _ in range(16):
                    stdin.write(line * (count // 16))
                    stdin.flush()
                    time.sleep(0.01)

        feeder = threading.Thread(target=feed)
        feeder.start()
        # A slow reader: zanfo meets a full pipe now and then.
        output = bytearray()
        with os.fdopen(output_read, "rb") as stdout:
            while piece := stdout.read(4096):
                output += piece
                if len(output) % (1 << 18) < 4096:
                    time.sleep(0.01)
        feeder.join()
        self.assertEqual(process.wait(timeout=TIME_LIMIT), 0, process.stderr.read())
        self.assertEqual(bytes(output), (b"> " + line) * count)

    def test_an_input_that_cannot_be_read_gets_nothing(self):
        """`zanfo --filter < /`: no quote mark for a text that was never read."""
        for arguments in (("--filter",), ("--filter", "--raw"), ("--filter", "--encoding=EUC-JP")):
            with self.subTest(arguments):
                directory = os.open("/", os.O_RDONLY)
                try:
                    result = subprocess.run([self.installed(QUOTE).program, *arguments], stdin=directory,
                                            capture_output=True, timeout=TIME_LIMIT, check=False)
                finally:
                    os.close(directory)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (1, b"", b"zanfo: cannot read the input: Is a directory\n"))

    def test_a_vim_filter_gives_back_as_many_lines_as_it_took(self):
        vim = shutil.which("vim") or shutil.which("vi")
        if vim is None:
            self.skipTest("no vim to filter with")
        installation = self.installed(QUOTE)
        with tempfile.NamedTemporaryFile("w+b", suffix=".txt") as file:
            file.write(b"one\ntwo\nthree\nfour\n")
            file.flush()
            subprocess.run([vim, "-u", "NONE", "-N", "-es", "-c", "1,3!zanfo --filter", "-c", "wq", file.name],
                           env={"PATH": f"{installation.directory}:{os.environ['PATH']}", "LC_ALL": "C.UTF-8"},
                           stdin=subprocess.DEVNULL, timeout=TIME_LIMIT, check=True)
            file.seek(0)
            self.assertEqual(file.read(), b"> one\n> two\n> three\nfour\n")

    def test_without_a_desktop_nothing_is_quoted(self):
        """`zanfo && paste` must not paste the old text: a run that could not quote fails."""
        for env, reason in (({}, "neither WAYLAND_DISPLAY nor DISPLAY"),
                            ({"DISPLAY": ":99", "WAYLAND_DISPLAY": "wayland-99"},
                             "no clipboard tool")):
            with self.subTest(reason):
                result = self.installed(QUOTE).run(env={"PATH": "/nonexistent", **env})
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertIn(reason, result.stderr.decode())


if __name__ == "__main__":
    ZANFO = sys.argv.pop(1)
    unittest.main(verbosity=2)
