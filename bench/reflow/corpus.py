#!/usr/bin/env python3
"""Builds the quoting corpus from Debian's own documentation: what a user
quotes, in English and Japanese.

- Mails (six in ten documents): a header block now and then, a greeting, a
  few paragraphs, lists (English bullets and numbers; ・ ● ※ ① (1) in Japanese),
  code, tables (ASCII, tab-separated, Markdown), URLs, a closing and a
  signature. The sender's client wrapped its own text at 68 to 78 columns (or
  sent long lines); each reply quoted the mail before it with "> " line by
  line, as it was, so the text holds quote depths 0 to 3.
- Pages copied from a browser: a paragraph a line, Japanese ones at times
  opened with U+3000, lists, code indented with spaces or a tab, tables.
- Plain-text documents as installed: wrapped by their authors.

It is the same for the same seed and packages. Beside the text it writes the
truth: one line for each line of the text, "PARAGRAPH KIND". PARAGRAPH numbers
the paragraph the line belongs to (-1 for a blank line); KIND is p for a line
of prose, i for the first line of a list item, s for a structured line (code,
table, header, signature), which is a paragraph of its own, b for blank.

Usage: corpus.py [--size BYTES] [--seed N] OUTPUT   (writes OUTPUT.txt, OUTPUT.truth)
"""

import argparse
import dataclasses
import random
import re
import sys

import sources
import textwidth


@dataclasses.dataclass(frozen=True)
class Line:
    text: str
    paragraph: int
    kind: str


BLANK = Line("", -1, "b")

NAMES = {"en": ["Alice Martin", "Bob Kowalski", "Carol Nguyen", "Dmitri Ivanov", "Erik Larsen",
                "Fatima Haddad", "Georg Weber", "Hannah Brown"],
         "ja": ["山田 太郎", "佐藤 花子", "鈴木 一郎", "高橋 由美", "田中 健", "伊藤 さくら",
                "渡辺 直樹", "中村 美穂"]}
ADDRESSES = ["alice@example.org", "bob.k@example.net", "carol@example.com", "dmitri@example.org",
             "erik@example.net", "fatima@example.com", "georg@example.de", "hannah@example.co.uk",
             "taro@example.jp", "hanako.sato@example.ne.jp", "ichiro@example.co.jp"]
PACKAGES = ["apt", "coreutils", "systemd", "openssh-server", "exim4-daemon-light", "nfs-common",
            "debian-reference-ja", "manpages-ja", "fonts-noto-cjk", "fcitx5-mozc", "lvm2",
            "cryptsetup", "network-manager", "util-linux", "grub-efi-amd64", "firmware-linux-nonfree"]
GREETINGS = {"en": ["Hi {},", "Hello {},", "Dear {},", "Hi all,", "Hello,"],
             "ja": ["{}さん", "{}様", "皆様", "お世話になっております。", "こんにちは。"]}
CLOSINGS = {"en": [["Thanks,", "{}"], ["Regards,", "{}"], ["Cheers", "{}"], ["Best,", "{}"]],
            "ja": [["よろしくお願いします。", "{}"], ["以上です。"], ["ご確認ください。", "{}"]]}
SUBJECTS = {"en": ["apt fails behind the proxy", "NFS mount hangs at boot", "locale settings for Japanese",
                   "Re: upgrading to bookworm", "question about sudoers"],
            "ja": ["bookworm へのアップグレードについて", "Re: 日本語入力の設定", "NFS のマウントが止まる件",
                   "プロキシ越しの apt が失敗します", "sudo の設定に関する質問"]}
ATTRIBUTIONS = {"en": ["On {date}, {name} <{address}> wrote:", "{name} <{address}> writes:",
                       "Quoting {name} ({date}):"],
                "ja": ["{date} {name} <{address}>:", "{name} さんは書きました:",
                       "{name} <{address}> wrote on {date}:"]}
DATES = ["Mon, 3 Jun 2024 at 10:12", "Tue, 11 Jun 2024 21:40", "2024年6月12日(水) 9:05",
         "Fri, 14 Jun 2024 at 18:33", "2024年6月17日(月) 13:20"]
URL_SENTENCES = {
    "en": ["See https://www.debian.org/doc/manuals/debian-reference/ch{chapter:02d}.en.html for the details.",
           "This is https://bugs.debian.org/{bug} again.",
           "The package page (https://packages.debian.org/bookworm/{package}) lists the files.",
           "The thread is at https://lists.debian.org/debian-user/2024/06/msg{message:05d}.html",
           "There is a merge request: https://salsa.debian.org/debian/{package}/-/merge_requests/{small}"],
    "ja": ["詳しくは https://www.debian.org/doc/manuals/debian-reference/ch{chapter:02d}.ja.html を見てください。",
           "バグ報告は https://bugs.debian.org/{bug} です。",
           "パッケージのページ（https://packages.debian.org/bookworm/{package}）にファイルの一覧があります。",
           "スレッドは https://lists.debian.org/debian-user-ja/2024/06/msg{message:05d}.html にあります。",
           "マージリクエストはこちら：https://salsa.debian.org/debian/{package}/-/merge_requests/{small}"]}
BULLETS = {"en": ["- ", "* ", "{n}. ", "  - ", "  * ", "{n}) "],
           "ja": ["・", "・ ", "● ", "※ ", "{circled} ", "({n}) ", "{n}. ", "- "]}
# Sender's widths: common mail clients, and None for long lines.
SENDER_WIDTHS = [68, 70, 72, 72, 72, 72, 74, 76, 76, 78, None]
CODE_INDENTS = ["    ", "    ", "  ", "\t", ""]
QUOTE = "> "


# Wrapping as a sender's mail client does it: at spaces, and between Japanese
# characters where no closing mark would begin a line or opening one end it.
def _is_japanese(character: str) -> bool:
    return textwidth.is_wide(character) or textwidth.is_ideographic(character)


def _atoms(text: str) -> list[str]:
    atoms = []
    start = 0
    while start < len(text):
        end = start + 1
        if text[start].isspace():
            while end < len(text) and text[end].isspace():
                end += 1
        elif not _is_japanese(text[start]):
            while end < len(text) and textwidth.in_token(text[end]):
                end += 1
        atoms.append(text[start:end])
        start = end
    return atoms


def _may_break(before: str, after: str) -> bool:
    if after.isspace():
        return False
    if before.isspace():
        return True
    if textwidth.must_not_start(after[0]) or textwidth.must_not_end(before[-1]):
        return False
    return _is_japanese(before[-1]) or _is_japanese(after[0])


def wrap(text: str, width: int | None, first: str = "", rest: str = "") -> list[str]:
    """Lines of at most width columns (a longer word stands alone), the first
    beginning with first and the others with rest."""
    if width is None:
        return [first + text]
    lines = []
    prefix = first
    atoms: list[str] = []
    used = textwidth.width(prefix)
    for atom in _atoms(text):
        if atom.isspace() and not atoms:
            continue
        atoms.append(atom)
        used += textwidth.width(atom)
        if atom.isspace() or used <= width:
            continue
        cut = next((index for index in range(len(atoms) - 1, 0, -1)
                    if _may_break(atoms[index - 1], atoms[index])), None)
        if cut is None:
            continue
        lines.append((prefix + "".join(atoms[:cut])).rstrip())
        atoms = atoms[cut:]
        prefix = rest
        used = textwidth.width(prefix + "".join(atoms))
    if atoms:
        lines.append((prefix + "".join(atoms)).rstrip())
    return lines


def _dedent(lines: list[str]) -> list[str]:
    margin = min(len(line) - len(line.lstrip(" ")) for line in lines)
    return [line[margin:] for line in lines]


def _table_cells(line: str) -> list[str] | None:
    """The cells of an ASCII table row, None for a rule."""
    if re.fullmatch(r"[ +|=-]*", line):
        return None
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


class Builder:
    def __init__(self, seed: int):
        self.random = random.Random(seed)
        self.next_paragraph = 0
        reference = {lang: sources.debian_reference(lang) for lang in ("en", "ja")}
        licenses = sources.licenses()
        # Each with the share of windows it gives: the reference's prose, full of
        # commands and paths, is the likeliest in mail.
        self.prose = {"en": [(reference["en"], 45), (sources.manpages_en(), 40), (licenses, 15)],
                      "ja": [(reference["ja"], 55), (sources.manpages_ja(), 45)]}
        # Plain-text documents as their authors wrapped them.
        self.wrapped = {"en": [(reference["en"], 70), (licenses, 30)], "ja": [(reference["ja"], 1)]}

    def paragraph(self) -> int:
        self.next_paragraph += 1
        return self.next_paragraph - 1

    def lines_of(self, texts: list[str], kind: str = "p") -> list[Line]:
        paragraph = self.paragraph()
        return [Line(text, paragraph, kind if index == 0 else "p") for index, text in enumerate(texts)]

    def structured(self, texts: list[str]) -> list[Line]:
        return [Line(text, self.paragraph(), "s") for text in texts]

    def window(self, documents: list[tuple[list[sources.Block], int]], count: int) -> list[sources.Block]:
        blocks = self.random.choices([blocks for blocks, _ in documents], [share for _, share in documents])[0]
        start = self.random.randrange(len(blocks))
        return blocks[start:start + count]

    def url_sentence(self, lang: str) -> str:
        pick = self.random
        return pick.choice(URL_SENTENCES[lang]).format(
            chapter=pick.randint(1, 12), bug=pick.randint(900000, 1070000), package=pick.choice(PACKAGES),
            message=pick.randint(0, 1500), small=pick.randint(1, 60))

    # Blocks as a person types or pastes them: lists, code, tables.
    def render(self, blocks: list[sources.Block], lang: str, width: int | None, copied: bool = False,
               ) -> list[list[Line]]:
        """Groups of lines, to be separated by blank lines."""
        groups: list[list[Line]] = []
        index = 0
        while index < len(blocks):
            block = blocks[index]
            index += 1
            if block.kind == "para":
                text = block.text
                if self.random.random() < 0.2:
                    text += (" " if lang == "en" else "") + self.url_sentence(lang)
                first = "\u3000" if copied and lang == "ja" and self.random.random() < 0.3 else ""
                groups.append(self.lines_of(wrap(text, width, first)))
            elif block.kind == "heading":
                groups.append(self.lines_of([block.lines[0].strip()]))
            elif block.kind == "item":
                items = [block]
                while index < len(blocks) and blocks[index].kind == "item" and len(items) < 6:
                    items.append(blocks[index])
                    index += 1
                groups.append(self.render_list(items, lang, width))
            elif block.kind == "code":
                indent = self.random.choice(CODE_INDENTS)
                groups.append(self.structured([indent + line for line in _dedent(block.lines)[:12]]))
            elif block.kind == "table":
                groups.append(self.structured(self.render_table(block.lines)))
        return groups

    def render_list(self, items: list[sources.Block], lang: str, width: int | None) -> list[Line]:
        bullet = self.random.choice(BULLETS[lang])
        hang = self.random.random() < 0.6
        lines = []
        for number, item in enumerate(items, 1):
            mark = bullet.format(n=number, circled=chr(0x2460 + number - 1))
            rest = " " * textwidth.width(mark) if hang else ""
            lines += self.lines_of(wrap(item.text, width, mark, rest), "i")
        return lines

    def render_table(self, lines: list[str]) -> list[str]:
        style = self.random.choice(["ascii", "tabs", "markdown"])
        lines = _dedent(lines)[:14]
        if style == "ascii":
            return lines
        rows = [cells for cells in map(_table_cells, lines) if cells]
        if style == "tabs":
            return ["\t".join(cells) for cells in rows]
        return ["| " + " | ".join(cells) + " |" for cells in rows]

    def message(self, lang: str) -> dict[str, list[Line]]:
        """The parts of a mail its sender wrote."""
        pick = self.random
        width = pick.choice(SENDER_WIDTHS)
        sender, recipient = pick.sample(NAMES[lang], 2)
        parts: dict[str, list[Line]] = {"header": [], "greeting": [], "closing": [], "signature": []}
        if pick.random() < 0.2:
            parts["header"] = self.structured([
                f"From: {sender} <{pick.choice(ADDRESSES)}>", "To: debian-user@lists.debian.org",
                f"Subject: {pick.choice(SUBJECTS[lang])}", f"Date: {pick.choice(DATES)} +0900"])
        if pick.random() < 0.7:
            parts["greeting"] = self.lines_of([pick.choice(GREETINGS[lang]).format(recipient.split()[0])])
        groups = self.render(self.window(self.prose[lang], pick.randint(2, 7)), lang, width)
        if pick.random() < 0.25:
            command = f"$ sudo apt-get install {pick.choice(PACKAGES)}"
            groups.insert(pick.randint(0, len(groups)), self.structured([pick.choice(CODE_INDENTS) + command]))
        parts["body"] = [line for group in groups for line in group + [BLANK]][:-1]
        if pick.random() < 0.6:
            parts["closing"] = self.structured([text.format(sender) for text in pick.choice(CLOSINGS[lang])])
        if pick.random() < 0.5:
            address = pick.choice(ADDRESSES)
            parts["signature"] = self.structured(
                ["-- ", sender, address, f"https://people.debian.org/~{address.split('@')[0]}/"][:pick.randint(2, 4)])
        return parts

    @staticmethod
    def joined(*parts: list[Line]) -> list[Line]:
        lines: list[Line] = []
        for part in parts:
            if part:
                lines += ([BLANK] if lines else []) + part
        return lines

    def quoted(self, lines: list[Line], compact: bool, bare_blanks: bool) -> list[Line]:
        out = []
        for line in lines:
            if not line.text:
                out.append(Line(">" if bare_blanks else QUOTE, line.paragraph, line.kind))
            elif compact and line.text.startswith(">"):
                out.append(Line(">" + line.text, line.paragraph, line.kind))
            else:
                out.append(Line(QUOTE + line.text, line.paragraph, line.kind))
        return out

    def mail(self, lang: str) -> list[Line]:
        """A mail, and the replies to it: the last one holds the others quoted."""
        pick = self.random
        parts = self.message(lang)
        text = self.joined(parts["header"], parts["greeting"], parts["body"], parts["closing"], parts["signature"])
        for _ in range(pick.choices([0, 1, 2, 3], [15, 35, 30, 20])[0]):
            if pick.random() < 0.1:
                lang = "ja" if lang == "en" else "en"
            reply = self.message(lang)
            attribution = self.lines_of([pick.choice(ATTRIBUTIONS[lang]).format(
                date=pick.choice(DATES), name=pick.choice(NAMES[lang]), address=pick.choice(ADDRESSES))])
            if pick.random() < 0.5:
                text = [line for line in text if line.kind != "s" or not line.text.startswith(("From:", "To:",
                                                                                             "Subject:", "Date:"))]
            quoted = self.quoted(text, compact=pick.random() < 0.1, bare_blanks=pick.random() < 0.5)
            own = self.joined(reply["greeting"], reply["body"])
            layout = pick.choice(["top", "bottom", "inline"])
            if layout == "top":
                text = self.joined(own, reply["closing"], reply["signature"], attribution, quoted)
            elif layout == "bottom":
                text = self.joined(reply["header"], attribution, quoted, own, reply["closing"], reply["signature"])
            else:
                blanks = [index for index, line in enumerate(quoted) if line.kind == "b"] or [len(quoted)]
                cut = blanks[len(blanks) // 2]
                more = self.joined(*self.render(self.window(self.prose[lang], 2), lang, pick.choice(SENDER_WIDTHS)))
                text = self.joined(attribution, quoted[:cut], own, quoted[cut + 1:], more, reply["closing"],
                                   reply["signature"])
        return text

    def page(self, lang: str) -> list[Line]:
        """Text copied from a browser: a paragraph a line."""
        return self.joined(*self.render(self.window(self.prose[lang], self.random.randint(3, 10)), lang, None,
                                        copied=True))

    def plain_text(self, lang: str) -> list[Line]:
        """A part of a plain-text document, as its author wrapped it."""
        groups = []
        for block in self.window(self.wrapped[lang], self.random.randint(3, 10)):
            if block.kind in ("para", "item"):
                groups.append(self.lines_of(block.lines, "i" if block.kind == "item" else "p"))
            elif block.kind == "heading":
                groups.append(self.lines_of(block.lines))
            else:
                groups.append(self.structured(block.lines))
        return self.joined(*groups)

    def document(self) -> list[Line]:
        """The next document, and the blank line after it."""
        while True:
            lang = self.random.choice(["en", "ja"])
            kind = self.random.choices([self.mail, self.page, self.plain_text], [60, 20, 20])[0]
            document = kind(lang)
            if document:
                return document + [BLANK]


def size_of(lines: list[Line]) -> int:
    return sum(len(line.text.encode()) + 1 for line in lines)


def build(size: int, seed: int) -> list[Line]:
    builder = Builder(seed)
    lines: list[Line] = []
    total = 0
    while total < size:
        document = builder.document()
        lines += document
        total += size_of(document)
    return lines


def write(lines: list[Line], output: str) -> None:
    with open(output + ".txt", "w", encoding="utf-8", newline="\n") as file:
        file.write("".join(line.text + "\n" for line in lines))
    with open(output + ".truth", "w", encoding="ascii", newline="\n") as file:
        file.write("".join(f"{line.paragraph} {line.kind}\n" for line in lines))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=int, default=10_000_000, help="bytes of text, at least")
    parser.add_argument("--seed", type=int, default=22)
    parser.add_argument("output")
    arguments = parser.parse_args()
    if sources.missing():
        print("corpus.py: install the Debian packages " + " ".join(sources.missing()), file=sys.stderr)
        return 1
    write(build(arguments.size, arguments.seed), arguments.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
