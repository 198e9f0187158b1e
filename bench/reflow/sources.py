"""Reads Debian's own documentation into blocks: paragraphs, list items, code,
tables and headings, each with the lines it had in the installed file.

Sources (Debian packages): debian-reference-en and debian-reference-ja (the
plain-text editions), manpages and manpages-ja (roff), and the license texts
of /usr/share/common-licenses (base-files)."""

import dataclasses
import glob
import gzip
import os
import re

import textwidth

REFERENCE = "/usr/share/debian-reference/debian-reference.{}.txt.gz"
MANPAGES_JA = "/usr/share/man/ja"
# The English pages are those of one package, whatever else the machine has.
MANPAGES_EN = "/var/lib/dpkg/info/manpages.list"
LICENSES = "/usr/share/common-licenses"


@dataclasses.dataclass
class Block:
    # para, item, code, table or heading
    kind: str
    # as the installed file has them, indentation included
    lines: list[str]
    lang: str
    # para and item: the text unwrapped to one line; item: without its bullet
    text: str = ""


def unwrap(lines: list[str]) -> str:
    """One line from wrapped ones: Japanese joins without a space, Latin with one."""
    text = ""
    for line in (line.strip() for line in lines):
        if text and line and not (textwidth.is_wide(text[-1]) or textwidth.is_wide(line[0])):
            text += " "
        text += line
    return text


_BULLET = re.compile(r"([*+o-]|\d{1,2}\.|[a-z]\.) +")
_TABLE = ("+--", "+==", "|")
_CODE = ("$ ", "# ", "% ")


def _indent(line: str) -> int:
    return len(line) - len(line.lstrip(" "))


def _classify(lines: list[str], lang: str) -> Block:
    indents = [_indent(line) for line in lines]
    stripped = [line.strip() for line in lines]
    widths = [textwidth.width(line) for line in lines]
    bullet = _BULLET.match(stripped[0])
    if any(line.startswith(_TABLE) for line in stripped):
        return Block("table", lines, lang)
    if stripped[0].startswith(_CODE) or "\t" in "".join(lines):
        return Block("code", lines, lang)
    if bullet and all(indent >= indents[0] + bullet.end() for indent in indents[1:]):
        return Block("item", lines, lang, unwrap([stripped[0][bullet.end():]] + stripped[1:]))
    if len(lines) == 1 and widths[0] < 48:
        return Block("heading", lines, lang)
    # Wrapped prose: one indentation (the first line's may be deeper), every
    # line but the last well filled.
    if len(set(indents[1:] or indents)) == 1 and indents[0] >= indents[-1] and \
            all(width >= 0.6 * max(widths) for width in widths[:-1]):
        return Block("para", lines, lang, unwrap(lines))
    return Block("code", lines, lang)


def parse_plain(text: str, lang: str) -> list[Block]:
    """Blocks of a plain-text document, which blank lines separate."""
    blocks = []
    for chunk in re.split(r"\n[ \t]*\n", text.replace("\f", "").replace("\xa0", " ").expandtabs(8)):
        lines = [line.rstrip() for line in chunk.split("\n") if line.strip()]
        # A heading on the line before an indented paragraph ("3.2. Availability
        # of Source Code." over the section's text) is a block of its own.
        if len(lines) > 2 and _indent(lines[0]) < _indent(lines[1]):
            blocks.append(_classify(lines[:1], lang))
            lines = lines[1:]
        if lines:
            blocks.append(_classify(lines, lang))
    return blocks


# roff: font changes, escapes that stand for characters, and those that stand for nothing.
_ROFF_CHARACTERS = {"em": "—", "en": "–", "co": "©", "aq": "'", "dq": '"', "lq": "“", "rq": "”",
                    "bu": "•", "mu": "×", "hy": "-", "ti": "~", "rs": "\\", "oq": "‘", "cq": "’"}
_ROFF_ESCAPE = re.compile(r"\\(f(?:\(..|\[[^]]*\]|.)|s[-+]?\d|\((..)|\[([^]]*)\]|\*(?:\(..|.)|.)")


def _roff_text(line: str) -> str:
    def replace(match: re.Match) -> str:
        whole = match.group(1)
        name = match.group(2) or match.group(3)
        if name:
            return _ROFF_CHARACTERS.get(name, "")
        if whole[0] in "fs*" and len(whole) > 1:
            return ""
        return {"-": "-", "e": "\\", " ": " ", "~": " ", "(": ""}.get(whole, "" if whole in "&|^,/c" else whole)
    return _ROFF_ESCAPE.sub(replace, line).strip()


def _roff_arguments(arguments: str, separator: str = " ") -> str:
    return separator.join(part.strip('"') for part in re.findall(r'"[^"]*"|\S+', arguments))


def parse_roff(source: str, lang: str) -> list[Block]:
    """Blocks of a manual page: .SH/.SS headings, paragraphs, .TP/.IP
    items (tag and text as one), and .nf/.EX code."""
    blocks: list[Block] = []
    text: list[str] = []
    tag = ""
    code = False
    want_tag = False

    def flush() -> None:
        nonlocal text, tag
        if text and code:
            blocks.append(Block("code", ["    " + line for line in text], lang))
        elif text or tag:
            body = unwrap(text)
            if tag:
                body = f"{tag}: {body}" if body else tag
                blocks.append(Block("item", [body], lang, body))
            else:
                blocks.append(Block("para", [body], lang, body))
        text, tag = [], ""

    for line in source.split("\n"):
        if line.startswith((".\\\"", "'\\\"", '.\\"')):
            continue
        if line.startswith((".", "'")):
            request, _, arguments = line[1:].strip().partition(" ")
            if request in ("SH", "SS"):
                flush()
                heading = _roff_text(_roff_arguments(arguments))
                if heading:
                    blocks.append(Block("heading", [heading], lang))
            elif request in ("PP", "LP", "P", "sp", "RS", "RE", "in"):
                flush()
            elif request in ("TP", "IP", "HP"):
                flush()
                tag = _roff_text(_roff_arguments(arguments)) if request == "IP" else ""
                want_tag = request == "TP"
            elif request in ("nf", "EX"):
                flush()
                code = True
            elif request in ("fi", "EE"):
                flush()
                code = False
            elif request in ("B", "I", "SM", "SB"):
                text.append(_roff_text(_roff_arguments(arguments)))
            elif request in ("BR", "RB", "BI", "IB", "RI", "IR"):
                # Alternating fonts: the arguments touch.
                text.append(_roff_text(_roff_arguments(arguments, "")))
            continue
        plain = _roff_text(line) if not code else _roff_text(line.replace("\\ ", " "))
        if want_tag:
            tag, want_tag = plain, False
        elif plain or code:
            text.append(plain)
    flush()
    # Paragraphs of a few words are names and options, not prose; a block with a
    # byte that was no UTF-8 is left out.
    return [block for block in blocks if (block.kind != "para" or textwidth.width(block.text) > 20)
            and not any("\ufffd" in line for line in block.lines)]


def debian_reference(lang: str) -> list[Block]:
    with gzip.open(REFERENCE.format(lang), "rt", encoding="utf-8") as file:
        return parse_plain(file.read(), lang)


def _manual_pages(paths: list[str], lang: str) -> list[Block]:
    blocks = []
    for path in sorted(paths):
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as file:
            blocks.extend(parse_roff(file.read(), lang))
    return blocks


def manpages_ja() -> list[Block]:
    return _manual_pages(glob.glob(os.path.join(MANPAGES_JA, "man*", "*.gz")), "ja")


def manpages_en() -> list[Block]:
    with open(MANPAGES_EN, encoding="utf-8") as file:
        paths = [line.strip() for line in file]
    return _manual_pages([path for path in paths if re.search(r"/man/man\d/.*\.gz$", path)], "en")


def licenses() -> list[Block]:
    blocks = []
    seen = set()
    for path in sorted(glob.glob(os.path.join(LICENSES, "*"))):
        real = os.path.realpath(path)
        if real in seen or not os.path.isfile(real):
            continue
        seen.add(real)
        with open(real, encoding="utf-8", errors="replace") as file:
            blocks.extend(parse_plain(file.read(), "en"))
    return blocks


def missing() -> list[str]:
    """The packages whose files are not there."""
    wanted = {"debian-reference-en": REFERENCE.format("en"), "debian-reference-ja": REFERENCE.format("ja"),
              "manpages": MANPAGES_EN, "manpages-ja": MANPAGES_JA, "base-files": LICENSES}
    return [package for package, path in wanted.items() if not os.path.exists(path)]
