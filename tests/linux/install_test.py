#!/usr/bin/env python3
"""cmake --install puts zanfo and the sample Zanfo.ini side by side, where
zanfo looks for its settings when ~/.config/zanfo holds none, and keeps a
Zanfo.ini that is already there.

Usage: install_test.py CMAKE BUILD_DIR SAMPLE_INI"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from zanfo_harness import TIME_LIMIT

CMAKE, BUILD, SAMPLE = "", "", ""


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="zanfo-install-")
        self.addCleanup(shutil.rmtree, self.prefix)
        self.settings = os.path.join(self.prefix, "bin", "Zanfo.ini")

    def install(self) -> None:
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL, timeout=TIME_LIMIT)

    def test_the_sample_goes_where_zanfo_looks(self):
        self.install()
        with open(self.settings, "rb") as installed, open(SAMPLE, "rb") as sample:
            self.assertEqual(installed.read(), sample.read())
        # A settings directory of its own, without a Zanfo.ini that would come first.
        env = {**os.environ, "XDG_CONFIG_HOME": os.path.join(self.prefix, "config")}
        result = subprocess.run([os.path.join(self.prefix, "bin", "zanfo"), "--help"], env=env,
                                capture_output=True, timeout=TIME_LIMIT, check=True)
        self.assertIn(self.settings, result.stdout.decode())

    def test_the_users_settings_stay(self):
        os.makedirs(os.path.dirname(self.settings))
        with open(self.settings, "wb") as file:
            file.write(b"the user's own\r\n")
        self.install()
        with open(self.settings, "rb") as file:
            self.assertEqual(file.read(), b"the user's own\r\n")


if __name__ == "__main__":
    CMAKE, BUILD, SAMPLE = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
