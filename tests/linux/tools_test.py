#!/usr/bin/env python3
"""zanfo against clipboard tools that misbehave: one that never stops giving
output, and ones that hang, while zanfo is stopped. Each is a script that
stands in for xclip on PATH. Usage: tools_test.py ZANFO"""

import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from zanfo_harness import QUOTE, TIME_LIMIT, Installation, Settings, is_running, stopped_run

ZANFO = ""


def await_file(path: str) -> str:
    deadline = time.monotonic() + TIME_LIMIT
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, encoding="ascii") as file:
                content = file.read()
            if content.endswith("\n"):
                return content.strip()
        time.sleep(0.01)
    raise TimeoutError(path)


class FakeXclip:
    """A directory for PATH whose xclip runs `reading` for -out and `copying`
    for -in, as shell commands; PID_FILE in them names a file for a pid."""

    def __init__(self, reading: str, copying: str = "cat >/dev/null"):
        self.directory = tempfile.mkdtemp(prefix="zanfo-fake-")
        self.pid_file = os.path.join(self.directory, "pid")
        script = f'#!/bin/sh\ncase "$*" in *-in*) {copying};; *) {reading};; esac\n'
        with open(os.path.join(self.directory, "xclip"), "w", encoding="ascii") as file:
            file.write(script.replace("PID_FILE", self.pid_file))
        os.chmod(os.path.join(self.directory, "xclip"), 0o755)

    def env(self) -> dict[str, str]:
        # Nothing reaches an X server: DISPLAY only has to be set.
        return {"PATH": f"{self.directory}:/usr/bin:/bin", "DISPLAY": ":99"}

    def close(self) -> None:
        for name in os.listdir(self.directory):
            os.remove(os.path.join(self.directory, name))
        os.rmdir(self.directory)


class ToolsTest(unittest.TestCase):
    def setUp(self):
        self.installation = Installation(ZANFO, QUOTE)

    def tearDown(self):
        self.installation.remove()

    def test_output_without_end_is_cut_at_the_limit(self):
        """A tool that never stops: zanfo stops reading at 512 MiB, in little more memory."""
        tool = FakeXclip("exec yes")
        # GNU time reports zanfo's own peak memory, whatever other runs of
        # these tests took.
        with tempfile.NamedTemporaryFile("r") as peak:
            try:
                result = subprocess.run(["time", "-f", "%M", "-o", peak.name, self.installation.program],
                                        env=tool.env(), capture_output=True, timeout=TIME_LIMIT, check=False)
            finally:
                tool.close()
            peak_kib = int(peak.read().split()[-1])
        self.assertEqual(result.returncode, 1)
        self.assertIn("larger than 512 MiB", result.stderr.decode())
        if os.environ.get("ZANFO_SANITIZED"):
            self.skipTest("the sanitizers' memory hides the program's own")
        self.assertLess(peak_kib, (512 + 32) * 1024)

    def test_a_quoted_text_over_the_limit_leaves_the_clipboard_as_it_was(self):
        """A long quote mark on each of a million empty lines makes more than
        512 MiB of a 1 MB text: the run says so and writes nothing back."""
        installation = Installation(ZANFO, Settings(quote_mark="q" * 500))
        tool = FakeXclip("head -c 1100000 /dev/zero | tr '\\0' '\\n'", "cat > PID_FILE")
        try:
            result = installation.run(env=tool.env())
            self.assertEqual((result.returncode, result.stderr.decode()),
                             (1, "zanfo: the quoted text is larger than 512 MiB, the most zanfo quotes\n"))
            self.assertFalse(os.path.exists(tool.pid_file), "the clipboard was written")
        finally:
            tool.close()
            installation.remove()

    def test_out_of_memory_is_told(self):
        """Memory that runs out, in zanfo's own buffers or in the library's, ends the
        run with a message, never with an abort, and the clipboard as it was."""
        if os.environ.get("ZANFO_SANITIZED"):
            self.skipTest("the sanitizers need more address space than the limit leaves")
        tool = FakeXclip("head -c 60000000 /dev/zero | tr '\\0' a", "cat > PID_FILE")
        try:
            result = subprocess.run([self.installation.program], env=tool.env(), capture_output=True,
                                    timeout=TIME_LIMIT, check=False,
                                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (100 << 20, 100 << 20)))
            self.assertEqual((result.returncode, result.stderr), (1, b"zanfo: out of memory\n"))
            self.assertFalse(os.path.exists(tool.pid_file), "the clipboard was written")
        finally:
            tool.close()

    def stop_while(self, tool: FakeXclip, stop: signal.Signals) -> int:
        """Starts zanfo, stops it once the tool has started, and gives the tool's pid."""
        returncode, stderr, pid = stopped_run(self.installation.program, tool.env(),
                                              lambda: int(await_file(tool.pid_file)), stop)
        self.assertEqual(returncode, 128 + stop, stderr)
        return pid

    def test_stopping_zanfo_ends_the_tool_it_waits_for(self):
        for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(stop.name):
                tool = FakeXclip("echo $$ > PID_FILE; exec sleep 60")
                try:
                    pid = self.stop_while(tool, stop)
                    self.assertFalse(is_running(pid), f"the tool ({pid}) still runs")
                finally:
                    tool.close()

    def test_the_copy_that_serves_the_clipboard_outlives_a_stop(self):
        tool = FakeXclip("printf text", "cat >/dev/null; echo $$ > PID_FILE; exec sleep 60")
        try:
            pid = self.stop_while(tool, signal.SIGTERM)
            self.assertTrue(is_running(pid))
            os.kill(pid, signal.SIGKILL)
        finally:
            tool.close()


if __name__ == "__main__":
    ZANFO = sys.argv.pop(1)
    unittest.main(verbosity=2)
