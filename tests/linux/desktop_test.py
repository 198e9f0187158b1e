#!/usr/bin/env python3
"""zanfo against a real desktop clipboard, which the test starts itself: an X
server under Xvfb, reached through xclip or xsel, or a headless sway for
Wayland, reached through wl-clipboard.

Usage: desktop_test.py ZANFO x11-xclip|x11-xsel|wayland"""

import dataclasses
import glob
import os
import pwd
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

from zanfo_harness import JAPANESE, QUOTE, TIME_LIMIT, Installation, Settings, is_running, stopped_run

ZANFO = ""
DESKTOP = ""

# The type the tests offer text in, as desktop programs do.
X_TEXT = "UTF8_STRING"
WAYLAND_TEXT = "text/plain;charset=utf-8"
IMAGE = "image/png"


def run_tool(argv: list[str], env: dict[str, str], stdin: bytes = b"",
             ) -> subprocess.CompletedProcess:
    # The copying tools leave a process behind to serve the selection: it gets
    # no pipe of ours, so that the run returns.
    return subprocess.run(argv, input=stdin, stdout=subprocess.PIPE if not stdin else
                          subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                          timeout=TIME_LIMIT, check=False)


def stop(process: subprocess.Popen) -> None:
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=10)


def tool_directory(*tools: str) -> str:
    """A directory for PATH that holds only the named tools."""
    directory = tempfile.mkdtemp(prefix="zanfo-tools-")
    for tool in tools:
        os.symlink(shutil.which(tool), os.path.join(directory, tool))
    return directory


def await_clipboard(desktop, data: bytes, mime: str) -> None:
    """xclip forks before the process it leaves behind owns the clipboard:
    what it copied shows a moment after it has returned."""
    deadline = time.monotonic() + TIME_LIMIT
    while desktop.get(mime) != data and time.monotonic() < deadline:
        time.sleep(0.01)


def await_stopped(pid_file: str) -> int:
    """The pid a script wrote before it stopped itself, once it has stopped."""
    deadline = time.monotonic() + TIME_LIMIT
    while time.monotonic() < deadline:
        try:
            with open(pid_file, encoding="ascii") as file:
                pid = int(file.read())
            with open(f"/proc/{pid}/stat", encoding="ascii") as file:
                if file.read().rsplit(")", 1)[1].split()[0] == "T":
                    return pid
        except (FileNotFoundError, ValueError):
            pass
        time.sleep(0.005)
    raise TimeoutError(pid_file)


def await_end(pid: int) -> None:
    deadline = time.monotonic() + TIME_LIMIT
    while is_running(pid) and time.monotonic() < deadline:
        time.sleep(0.01)


def read_line(fd: int) -> str:
    """Up to a line end, which Xvfb writes on its own after the display
    number: it dies if that write finds the pipe closed."""
    data = b""
    deadline = time.monotonic() + TIME_LIMIT
    while not data.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], deadline - time.monotonic())
        chunk = os.read(fd, 64) if ready else b""
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


class XDesktop:
    """An X server of our own, on a display number it picks itself."""

    def __init__(self, tool: str):
        self.tools = tool_directory(tool)
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "320x200x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        display = read_line(read)
        os.close(read)
        if not display:
            stop(self.server)
            raise RuntimeError("Xvfb did not start")
        self.env = {"PATH": os.environ["PATH"], "DISPLAY": ":" + display}

    def zanfo_env(self) -> dict[str, str]:
        # xsel keeps a log in the home directory.
        return {"PATH": self.tools, "DISPLAY": self.env["DISPLAY"], "HOME": self.tools}

    def put(self, data: bytes, mime: str) -> None:
        run_tool(["xclip", "-selection", "clipboard", "-in", "-target", mime], self.env, data)
        await_clipboard(self, data, mime)

    def get(self, mime: str) -> bytes | None:
        result = run_tool(["xclip", "-selection", "clipboard", "-out", "-target", mime],
                          self.env)
        return result.stdout if result.returncode == 0 else None

    def close(self) -> None:
        stop(self.server)
        shutil.rmtree(self.tools)


class WaylandDesktop:
    """A headless sway. It refuses to run as root, so root starts it as nobody."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="zanfo-sway-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.home, "config")
        with open(config, "w", encoding="utf-8") as file:
            file.write("xwayland disable\n")
        command = ["sway", "-c", config]
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chmod(self.home, 0o755)
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            command = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                       "--clear-groups", *command]
        self.compositor = subprocess.Popen(
            command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={"PATH": os.environ["PATH"], "HOME": self.home, "XDG_RUNTIME_DIR": runtime,
                 "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                 "WLR_RENDERER": "pixman"})
        self.env = {"PATH": os.environ["PATH"], "XDG_RUNTIME_DIR": runtime,
                    "WAYLAND_DISPLAY": self.await_socket(runtime)}

    def await_socket(self, runtime: str) -> str:
        """The compositor's socket, once a client gets an answer through it."""
        deadline = time.monotonic() + TIME_LIMIT
        while time.monotonic() < deadline and self.compositor.poll() is None:
            for socket in glob.glob(os.path.join(runtime, "wayland-[0-9]*")):
                if socket.endswith(".lock"):
                    continue
                env = {"PATH": os.environ["PATH"], "XDG_RUNTIME_DIR": runtime,
                       "WAYLAND_DISPLAY": os.path.basename(socket)}
                probe = run_tool(["wl-paste", "--list-types"], env)
                if probe.returncode == 0 or probe.stdout == b"":
                    return env["WAYLAND_DISPLAY"]
            time.sleep(0.05)
        stop(self.compositor)
        raise RuntimeError("sway did not start")

    def zanfo_env(self) -> dict[str, str]:
        # wl-copy runs other programs of the system to serve the selection.
        return self.env

    def put(self, data: bytes, mime: str) -> None:
        run_tool(["wl-copy", "--type", mime], self.env, data)
        await_clipboard(self, data, mime)

    def get(self, mime: str) -> bytes | None:
        result = run_tool(["wl-paste", "--no-newline", "--type", mime], self.env)
        return result.stdout if result.returncode == 0 else None

    def close(self) -> None:
        stop(self.compositor)
        shutil.rmtree(self.home, ignore_errors=True)


def png() -> bytes:
    """A picture of one white pixel."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\0\xff\xff\xff")) + chunk(b"IEND", b""))


def large_text() -> str:
    """4 MiB and more of Japanese and ASCII lines."""
    line = "日本語の行と ASCII text, number {}\n"
    count = (4 << 20) // len(line.format(0).encode()) + 1
    return "".join(line.format(number) for number in range(count))


LARGE = large_text()
UNCHANGED = None


@dataclasses.dataclass(frozen=True)
class Case:
    name: str
    settings: Settings | None
    # What the clipboard holds before the run: text, or (type, bytes), or nothing.
    before: str | tuple[str, bytes] | None
    # The clipboard text after the run (its bytes, or the UTF-8 of a str),
    # or UNCHANGED.
    after: str | bytes | None
    # A part of the one line on standard error; no line when empty.
    stderr: str = ""
    # 0 when the run quoted or had nothing to do, 1 when it could not quote.
    exit_code: int = 0
    with_xclip: bool = True
    with_xsel: bool = True
    with_wayland: bool = True


CASES = [
    Case("every line quoted", QUOTE, "first\nsecond\n\nlast", "> first\n> second\n> \n> last"),
    Case("kana converted and Japanese wrapped", JAPANESE,
         "ﾊﾝｶｸｶﾀｶﾅﾃﾞｽ\n日本語のテキスト\n", "> ハンカクカ\n> タカナデス\n> 日本語のテ\n> キスト\n> "),
    Case("CR LF line ends kept", QUOTE, "a\r\nb\r\n", "> a\r\n> b\r\n> "),
    Case("no settings file", None, "x\ny", "x\ny"),
    # Characters outside code page 932 pass through whole, and keep their width.
    Case("the worked example", Settings(quote_mark="> ", line_width=10), "10時〜12時 café 😀 𠮷野家",
         "> 10時〜12時\n>  café 😀 \n> 𠮷野家"),
    Case("what code page 932 cannot hold", QUOTE, "10時〜12時 café – 😀 𠮷野家 −5℃ 한국 ¥",
         "> 10時〜12時 café – 😀 𠮷野家 −5℃ 한국 ¥"),
    # A byte that is not UTF-8 comes back as it was, as any character does.
    Case("bytes that are not UTF-8", QUOTE, ("text", b"ok \xff\nab"), b"> ok \xff\n> ab"),
    Case("image only", QUOTE, (IMAGE, png()), UNCHANGED, "no text to quote"),
    # Text in other types than the one zanfo writes back. xsel chooses the
    # type itself, and wl-copy offers any text as UTF-8 too.
    Case("text offered only as text/plain;charset=utf-8", QUOTE, ("text/plain;charset=utf-8", "日本".encode()),
         "> 日本", with_xsel=False),
    Case("text offered only as STRING, in Latin-1", QUOTE, ("STRING", b"caf\xe9 ok"), "> café ok",
         with_wayland=False),
    # A NUL is a character like any other; xsel stops at it, so what it
    # gives is not the whole text.
    Case("a NUL in the text", QUOTE, ("text", b"a\0b\nc"), b"> a\0b\n> c", with_xsel=False),
    Case("a NUL that xsel cannot pass on", QUOTE, ("text", b"a\0b\nc"), UNCHANGED, "holds a NUL byte",
         exit_code=1, with_xclip=False, with_wayland=False),
    Case("empty clipboard", QUOTE, None, UNCHANGED, "no text to quote"),
    # xsel fails to read texts of more than about a megabyte, and leaves the
    # selection's owner stuck in the middle of the transfer.
    Case("4 MiB of text", QUOTE, LARGE, "> " + LARGE.replace("\n", "\n> "), with_xsel=False),
]


def new_desktop():
    return WaylandDesktop() if DESKTOP == "wayland" else XDesktop(DESKTOP[4:])


def children_of(pid: int) -> list[int]:
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii") as file:
                if int(file.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except (FileNotFoundError, ProcessLookupError, ValueError, IndexError):
            continue
    return found


class DesktopTest(unittest.TestCase):
    def test_cases(self):
        installations: dict[Settings | None, Installation] = {}
        for case in CASES:
            if not {"x11-xclip": case.with_xclip, "x11-xsel": case.with_xsel, "wayland": case.with_wayland}[DESKTOP]:
                continue
            with self.subTest(case.name):
                if case.settings not in installations:
                    installations[case.settings] = Installation(ZANFO, case.settings)
                # Each case on a desktop of its own, whose clipboard starts empty.
                desktop = new_desktop()
                try:
                    self.run_case(case, installations[case.settings], desktop)
                finally:
                    desktop.close()
        for installation in installations.values():
            installation.remove()

    def test_a_launcher_that_ignores_sigchld(self):
        """Hotkey daemons may start their children with SIGCHLD ignored, which
        the children inherit: the run must still learn how its tools ended."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        try:
            text_type = WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT
            desktop.put(b"a\nb", text_type)
            result = subprocess.run([installation.program], capture_output=True, env=desktop.zanfo_env(),
                                    timeout=TIME_LIMIT, check=False,
                                    preexec_fn=lambda: signal.signal(signal.SIGCHLD, signal.SIG_IGN))
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertEqual(desktop.get(text_type), b"> a\n> b")
        finally:
            desktop.close()
            installation.remove()

    def test_a_failing_tool_is_told_in_its_own_words(self):
        """A session that cannot be reached is no empty clipboard: the run could
        not quote, and says so in its exit code too."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        try:
            env = desktop.zanfo_env()
            if DESKTOP == "wayland":
                env["WAYLAND_DISPLAY"] = "wayland-gone"
                expected = "wl-clipboard could not read the clipboard: Failed to connect to a Wayland server"
            else:
                env["DISPLAY"] = ":9999"
                expected = f"{DESKTOP[4:]} could not read the clipboard: "
            result = installation.run(env=env)
            self.assertEqual(result.returncode, 1)
            self.assertIn(expected, result.stderr.decode())
            self.assertNotIn("no text", result.stderr.decode())
        finally:
            desktop.close()
            installation.remove()

    def test_a_compositor_that_is_gone_leaves_the_clipboard_to_x(self):
        if DESKTOP == "wayland":
            self.skipTest("X's clipboard is what is left")
        installation = Installation(ZANFO, QUOTE)
        desktop = XDesktop(DESKTOP[4:])
        tools = tool_directory(DESKTOP[4:], "wl-paste", "wl-copy")
        runtime = tempfile.mkdtemp(prefix="zanfo-runtime-")
        try:
            # The socket of a compositor that has gone away stays behind.
            with socket.socket(socket.AF_UNIX) as gone:
                gone.bind(os.path.join(runtime, "wayland-0"))
            desktop.put(b"a\nb", X_TEXT)
            env = {**desktop.zanfo_env(), "PATH": tools, "WAYLAND_DISPLAY": "wayland-0", "XDG_RUNTIME_DIR": runtime}
            result = installation.run(env=env)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertEqual(desktop.get(X_TEXT), b"> a\n> b")
        finally:
            desktop.close()
            installation.remove()
            shutil.rmtree(tools)
            shutil.rmtree(runtime)

    def test_stopping_zanfo_ends_the_tool_it_waits_for(self):
        """The clipboard's owner does not answer, so the tool reading it waits: zanfo
        stopped takes it along, and ends with 128 and the signal's number."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        if DESKTOP == "wayland":
            owner_command = ["wl-copy", "--foreground", "--type", WAYLAND_TEXT]
        else:
            owner_command = ["xclip", "-selection", "clipboard", "-in", "-target", X_TEXT, "-quiet"]
        owner = subprocess.Popen(owner_command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=desktop.env)
        zanfo = None
        try:
            owner.stdin.write(b"text")
            owner.stdin.close()
            await_clipboard(desktop, b"text", WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT)
            owner.send_signal(signal.SIGSTOP)
            zanfo = subprocess.Popen([installation.program], env=desktop.zanfo_env(), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
            deadline = time.monotonic() + TIME_LIMIT
            while not (tools := children_of(zanfo.pid)) and time.monotonic() < deadline:
                time.sleep(0.005)
            self.assertTrue(tools, "zanfo started no tool")
            zanfo.terminate()
            _, stderr = zanfo.communicate(timeout=TIME_LIMIT)
            self.assertEqual(zanfo.returncode, 128 + signal.SIGTERM, stderr)
            self.assertEqual([tool for tool in tools if is_running(tool)], [])
        finally:
            if zanfo is not None and zanfo.poll() is None:
                zanfo.kill()
                zanfo.wait()
            owner.send_signal(signal.SIGCONT)
            stop(owner)
            desktop.close()
            installation.remove()

    def test_a_stop_while_the_quoted_text_is_fed_leaves_the_old_clipboard(self):
        """The copying tool takes the clipboard once its input ends: stopped
        while zanfo still feeds it, zanfo ends it first, or it would take the
        part it got. The real tool sits behind a script that holds it up
        halfway through its input, until the stop has come."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        tool = "wl-copy" if DESKTOP == "wayland" else DESKTOP[4:]
        wrapper = tempfile.mkdtemp(prefix="zanfo-held-")
        pid_file = os.path.join(wrapper, "pid")
        with open(os.path.join(wrapper, tool), "w", encoding="ascii") as file:
            file.write(f'#!/bin/sh\ncase " $* " in *" -out "*|*" --output "*) ;;\n'
                       f'*) echo $$ > {pid_file}; kill -STOP $$;; esac\nexec {shutil.which(tool)} "$@"\n')
        os.chmod(os.path.join(wrapper, tool), 0o755)
        env = {**desktop.zanfo_env(), "PATH": f"{wrapper}:{desktop.zanfo_env()['PATH']}"}
        text_type = WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT
        # Far more than a pipe holds; xsel reads no more than about a megabyte.
        size = (512 << 10) if DESKTOP == "x11-xsel" else 2_000_000
        line = b"a line of the text on the clipboard\n"
        old = line * (size // len(line))
        try:
            for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(stop.name):
                    desktop.put(old, text_type)
                    returncode, stderr, copier = stopped_run(installation.program, env,
                                                             lambda: await_stopped(pid_file), stop)
                    os.remove(pid_file)
                    self.assertEqual(returncode, 128 + stop, stderr)
                    # A copier left running takes the clipboard with what it got.
                    if is_running(copier):
                        os.kill(copier, signal.SIGCONT)
                        await_end(copier)
                    after = desktop.get(text_type)
                    self.assertTrue(after == old, f"{len(after or b'')} bytes: {(after or b'')[:80]!r}")
        finally:
            desktop.close()
            installation.remove()
            shutil.rmtree(wrapper)

    def test_a_run_that_could_not_quote_shows_a_notice(self):
        """From a key, nobody reads standard error: notify-send shows what went
        wrong, and nothing when the run quoted."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        tools = tempfile.mkdtemp(prefix="zanfo-notify-")
        notice = os.path.join(tools, "notice")
        try:
            with open(os.path.join(tools, "notify-send"), "w", encoding="ascii") as file:
                file.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > {notice}\n')
            os.chmod(os.path.join(tools, "notify-send"), 0o755)
            env = desktop.zanfo_env()
            env["PATH"] = f"{tools}:{env['PATH']}"
            result = installation.run(env=env)
            self.assertIn(b"no text to quote", result.stderr)
            with open(notice, encoding="utf-8") as file:
                self.assertEqual(file.read(), "--app-name=zanfo\nzanfo\nzanfo: there is no text to quote\n")
            os.remove(notice)

            desktop.put(b"x", WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT)
            result = installation.run(env=env)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertFalse(os.path.exists(notice))
        finally:
            desktop.close()
            installation.remove()
            shutil.rmtree(tools)

    def test_a_paste_right_after_the_run_gets_the_quoted_text(self):
        """A key binding may paste as soon as zanfo returns. xsel returns from a
        copy before the process it leaves behind owns the clipboard, so for xsel
        zanfo reads the clipboard back until it gives the new text; xclip and
        wl-copy own it when they return."""
        installation = Installation(ZANFO, QUOTE)
        desktop = new_desktop()
        text_type = WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT
        try:
            desktop.put(b"x", text_type)
            for run in range(1, 101):
                result = installation.run(env=desktop.zanfo_env())
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(desktop.get(text_type), b"> " * run + b"x", f"run {run}")
        finally:
            desktop.close()
            installation.remove()

    def run_case(self, case: Case, installation: Installation, desktop) -> None:
        text_type = WAYLAND_TEXT if DESKTOP == "wayland" else X_TEXT
        if isinstance(case.before, str):
            desktop.put(case.before.encode(), text_type)
        elif case.before is not None:
            mime, data = case.before
            desktop.put(data, text_type if mime == "text" else mime)
        before = desktop.get(text_type), desktop.get(IMAGE)
        self.assertEqual(before == (None, None), case.before is None, before)

        result = installation.run(env=desktop.zanfo_env())

        self.assertEqual(result.returncode, case.exit_code)
        self.assertEqual(result.stdout, b"")
        stderr = result.stderr.decode()
        if case.stderr:
            self.assertEqual(stderr.count("\n"), 1, stderr)
            self.assertIn(case.stderr, stderr)
        else:
            self.assertEqual(stderr, "")
        if case.after is UNCHANGED:
            self.assertEqual((desktop.get(text_type), desktop.get(IMAGE)), before)
        else:
            # Right away: zanfo returns only once a paste gets the new text.
            after = desktop.get(text_type)
            self.assertIsNotNone(after)
            expected = case.after if isinstance(case.after, bytes) else case.after.encode()
            self.assertTrue(after == expected, f"{len(after)} bytes: {after[:200]!r}")


if __name__ == "__main__":
    ZANFO = sys.argv.pop(1)
    DESKTOP = sys.argv.pop(1)
    unittest.main(verbosity=2)
