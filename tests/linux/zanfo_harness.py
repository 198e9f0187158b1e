"""Runs an installed zanfo: a copy of the program in a directory of its own,
with the settings file beside it that the test asks for."""

import dataclasses
import os
import shutil
import signal
import subprocess
import tempfile
from collections.abc import Callable

# Every wait of these tests is bounded.
TIME_LIMIT = 60


@dataclasses.dataclass(frozen=True)
class Settings:
    quote_mark: str | None = None
    line_width: int | None = None
    kana_flag: int | None = None
    line_break_flag: int | None = None
    quote_continuation_flag: int | None = None
    paragraph_reflow_flag: int | None = None
    hanging_punctuation_flag: int | None = None
    # Written in UTF-8 with LF line ends, as Linux editors save it; else in
    # Shift-JIS with CR LF line ends, as it comes from Windows.
    utf8: bool = False

    def file_bytes(self) -> bytes:
        lines = ["; written by the test"]
        for key, value in (("引用符", self.quote_mark), ("１行桁数", self.line_width),
                           ("半角カナ変換フラグ", self.kana_flag), ("禁則処理フラグ", self.line_break_flag),
                           ("引用継続フラグ", self.quote_continuation_flag),
                           ("段落整形フラグ", self.paragraph_reflow_flag),
                           ("ぶら下げフラグ", self.hanging_punctuation_flag)):
            if value is not None:
                lines.append(f'{key}="{value}"')
        if self.utf8:
            return "\n".join(lines).encode() + b"\n"
        return "\r\n".join(lines).encode("cp932") + b"\r\n"


QUOTE = Settings(quote_mark="> ")
JAPANESE = Settings(quote_mark="> ", line_width=10, kana_flag=1)


class Installation:
    """A directory holding a copy of zanfo and, unless settings is None, Zanfo.ini."""

    def __init__(self, program: str, settings: Settings | None):
        self.directory = tempfile.mkdtemp(prefix="zanfo-test-")
        self.program = os.path.join(self.directory, "zanfo")
        shutil.copy2(program, self.program)
        if settings is not None:
            with open(os.path.join(self.directory, "Zanfo.ini"), "wb") as file:
                file.write(settings.file_bytes())

    def run(self, *arguments: str, stdin: bytes = b"", env: dict[str, str] | None = None,
            ) -> subprocess.CompletedProcess:
        # Pipes for both outputs: should zanfo leave them to a process that
        # stays behind, this wait would run out of time.
        return subprocess.run([self.program, *arguments], input=stdin, capture_output=True,
                              env=env, timeout=TIME_LIMIT, check=False)

    def remove(self) -> None:
        shutil.rmtree(self.directory, ignore_errors=True)


def is_running(pid: int) -> bool:
    """Whether the process is there and no zombie waiting to be reaped."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def stopped_run(program: str, env: dict[str, str], await_tool: Callable[[], int], stop: signal.Signals,
                ) -> tuple[int, bytes, int]:
    """Starts zanfo and sends it `stop` once `await_tool` gives the pid of the
    tool it waits for: zanfo's exit code, its standard error and that pid."""
    zanfo = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    try:
        pid = await_tool()
        zanfo.send_signal(stop)
        _, stderr = zanfo.communicate(timeout=TIME_LIMIT)
    finally:
        if zanfo.poll() is None:
            zanfo.kill()
            zanfo.wait()
    return zanfo.returncode, stderr, pid
