#!/usr/bin/env python3
"""The Debian copyright file says what LICENSE says: the same holder and year,
and the same words, once the copyright format's line folding is undone.
Usage: license_test.py LICENSE packaging/debian/copyright"""

import re
import sys
import unittest

LICENSE = ""
COPYRIGHT = ""


def words(text: str) -> list[str]:
    return text.split()


class LicenseTest(unittest.TestCase):
    def test_the_debian_copyright_follows_license(self):
        with open(LICENSE, encoding="utf-8") as file:
            license_text = file.read()
        with open(COPYRIGHT, encoding="utf-8") as file:
            stanzas = file.read().split("\n\n")
        holder = re.search(r"^Copyright \(c\) (.+)$", license_text, re.MULTILINE).group(1)
        files = next(stanza for stanza in stanzas if stanza.startswith("Files: *"))
        self.assertIn(f"\nCopyright: {holder}\n", files + "\n")
        self.assertIn("\nLicense: MIT", files)
        # The license's own stanza: its first line names it, and each line of
        # its text is indented, with "." for an empty line.
        stanza = next(stanza for stanza in stanzas if stanza.startswith("License: MIT\n"))
        text = "\n".join("" if line == " ." else line[1:] for line in stanza.splitlines()[1:])
        permission = license_text[license_text.index("Permission is hereby granted"):]
        self.assertEqual(words(text), words(permission))


if __name__ == "__main__":
    COPYRIGHT = sys.argv.pop()
    LICENSE = sys.argv.pop()
    unittest.main(verbosity=2)
