"""What a reader sees in a quoted, filled text, counted against its input.

Every tool's output line begins with the quote mark "> " (Zanfo's own, or the
one sed or the editor put in front); the rest is the line's text. A line's
prefix is what repeats down the left side: spaces, tabs and U+3000, then marks
(>, ＞, |), each possibly followed by spaces, tabs or U+3000. Its quote depth
is the number of > and ＞ in the prefix; its indentation is the white space
after the last mark, less the one space that conventionally follows a mark (or
all of the prefix when it has no mark), tabs to multiples of 8. Its content is
what follows the prefix. Widths are those of textwidth.py: code page 932's
bytes where it holds the character (so full-width characters count 2), else
2 for East Asian Wide and Fullwidth, 0 for combining marks, 1 otherwise.

The characters of the contents (white space left out) of input and output are
lined up: where they differ, the next run of 4 characters that both hold
picks up the thread (near the end, the next character). Each output character lined up with an input one comes
from that input line. The corpus's truth file tells which paragraph each
input line belongs to. An inserted break is the end of an output line whose
last character and the next line's first come one after the other from one
input line.

- kinsoku: inserted breaks after which a line begins with a character that
  must not begin one (line-break classes CL, CP, EX, IS, NS and, as the strict
  Japanese rules have it, CJ: 。、」）！？ー ぁ ッ 々 …) or before which it ends
  with one that must not end one (OP: 「（［ …).
- token splits: inserted breaks inside a token that would have fit whole on
  the next line after its prefix. A token is a run of characters, none of
  them white space, full-width (East Asian Wide or Fullwidth) or of the
  classes ID, CJ, NS, H2, H3, JL, JV, JT: a word, a URL, a path, `$(cmd)`.
- over width: lines without a tab whose text, trailing white space left out,
  is wider than the width; a line whose content is one token or one character
  (a lone unit) is not counted, nor one that is within the width but for a
  last 。、，．｡､ (hanging punctuation).
- depth lost: output lines holding text of an input line of another quote
  depth.
- indent lost: output lines whose indentation is narrower than that of the
  input line their first character comes from; when that character is not
  the first of its line, a list item's first line asks for the width of its
  bullet and the spaces after it too.
- changed: characters put in, left out or replaced, white space included,
  apart from line ends, prefixes and the white space at breaks. Where input
  lines were joined, "nothing" is right between two characters one of which
  is Japanese (full-width, or one of the classes above), one space
  elsewhere; a difference from that counts.
- short: lines inside a paragraph (the last character of the line that comes
  from the input and the first of the next output line come from lines of
  one input paragraph, whatever its kind) whose text, trailing white space
  left out, is narrower than half the width. fill: the mean of the widths of
  the lines inside a paragraph ÷ the width.
- comb: lines inside a paragraph narrower than 80 % of the width although the
  next line's first word (its first run without white space, or its first
  Japanese character with what may not begin a line after it) would have
  fitted on them, after a space unless either side is Japanese.
- joins: places on an output line where the text of one input line is
  followed by that of another from a different paragraph. Structured lines
  (code, table rows, tab lines, headers, signatures) are paragraphs of
  their own, and so is each list item.
- break spaces: inserted breaks where the line before ends with white space.
- tab over: lines holding a tab that are shown wider than the width, tabs
  reaching multiples of 8 counted from the start of the output line, quote
  mark included, and the quote mark's width taken off again.
"""

import dataclasses
import difflib
import re

import textwidth

QUOTE = "> "
_PREFIX = re.compile(r"[ \t\u3000]*(?:[>＞|][ \t\u3000]*)*")
_MARK = re.compile(r"[>＞|]")
_PIECES = re.compile(r"\s+|\S+")
BULLET = re.compile(r"(?:[-*+・•●○■□◆◇※→] ?|\d{1,2}[.)] |\(\d{1,2}\) ?|[\u2460-\u2473] ?|[a-z]\) )")
# Lining up: a run this long that both texts hold is taken for the same text.
_ANCHOR = 4


@dataclasses.dataclass
class Line:
    prefix: str
    content: str
    depth: int
    indent: int
    # The line's characters in the text's string of characters: first, past the last.
    first: int = 0
    end: int = 0


def indentation(prefix: str) -> int:
    marks = list(_MARK.finditer(prefix))
    space = prefix[marks[-1].end():] if marks else prefix
    if marks and space[:1] in (" ", "\t"):
        space = space[1:] if space[0] == " " else space
    return textwidth.width(space)


def parse_line(text: str) -> Line:
    prefix = _PREFIX.match(text).group()
    return Line(prefix, text[len(prefix):], prefix.count(">") + prefix.count("＞"), indentation(prefix))


class Text:
    """Lines, and the characters of their contents without white space. A gap
    is the white space after a character: (True, spaces) within a line, (False,
    trailing spaces) where the next character is on a later line; a character
    that another follows at once has none."""

    def __init__(self, lines: list[str]):
        self.lines = [parse_line(line) for line in lines]
        characters: list[str] = []
        self.line_of: list[int] = []
        self.gaps: dict[int, tuple[bool, str]] = {}
        # The white space after the last character of the line before that had any.
        trailing = ""
        for number, line in enumerate(self.lines):
            line.first = len(characters)
            space = ""
            for piece in _PIECES.findall(line.content):
                if piece[0].isspace():
                    space = piece if len(characters) > line.first else ""
                    continue
                if len(characters) > line.first and space:
                    self.gaps[len(characters) - 1] = (True, space)
                elif characters and len(characters) == line.first:
                    self.gaps[len(characters) - 1] = (False, trailing)
                space = ""
                characters.extend(piece)
                self.line_of.extend([number] * len(piece))
            line.end = len(characters)
            if line.end > line.first:
                trailing = space
        self.characters = "".join(characters)

    def gap(self, index: int) -> tuple[bool, str]:
        return self.gaps.get(index, (True, ""))

    def breaks_after(self, index: int) -> bool:
        """Whether the character at index ends its line's content."""
        return index in self.gaps and not self.gaps[index][0] or index == len(self.characters) - 1


def _common_run(a: str, i: int, b: str, j: int) -> int:
    run = 0
    step = 4096
    while step:
        while a[i + run:i + run + step] == b[j + run:j + run + step] and \
                i + run + step <= len(a) and j + run + step <= len(b):
            run += step
        step //= 8
    return run


def align(a: str, b: str) -> tuple[list[int], list[tuple[int, int]]]:
    """For each character of b, its index in a or -1; and where b differs:
    (index in b, how many characters were put in, left out or replaced there)."""
    mapping = [-1] * len(b)
    changes = []
    i = j = 0
    while i < len(a) and j < len(b):
        run = _common_run(a, i, b, j)
        if run:
            mapping[j:j + run] = range(i, i + run)
            i += run
            j += run
            continue
        window = 64
        while True:
            # Near the end any common character will do.
            whole = window >= max(len(a) - i, len(b) - j)
            matcher = difflib.SequenceMatcher(None, a[i:i + window], b[j:j + window], autojunk=False)
            anchor = next((block for block in matcher.get_matching_blocks()
                           if block.size >= (1 if whole else _ANCHOR)), None)
            if anchor or whole:
                break
            window *= 4
        if not anchor:
            break
        changes.append((j, max(anchor.a, anchor.b)))
        i += anchor.a
        j += anchor.b
    if max(len(a) - i, len(b) - j):
        changes.append((j, max(len(a) - i, len(b) - j)))
    return mapping, changes


def _space_change(expected: str, actual: str) -> int:
    if expected == actual:
        return 0
    if not expected.strip(" ") and not actual.strip(" "):
        return abs(len(expected) - len(actual))
    return max(len(expected), len(actual))


def _is_japanese(character: str) -> bool:
    return textwidth.is_wide(character) or textwidth.is_ideographic(character)


# The counts a comparison shows, and their headings.
COLUMNS = [("kinsoku", "kinsoku"), ("token_splits", "token splits"), ("over_width", "over width"),
           ("depth_lost", "depth lost"), ("indent_lost", "indent lost"), ("changed", "changed"),
           ("short", "short"), ("fill", "fill"), ("comb", "comb"), ("joins", "joins"), ("break_spaces", "break spaces"),
           ("tab_over", "tab over")]


@dataclasses.dataclass
class Counts:
    kinsoku: int = 0
    token_splits: int = 0
    over_width: int = 0
    depth_lost: int = 0
    indent_lost: int = 0
    changed: int = 0
    short: int = 0
    fill: float = 0.0
    comb: int = 0
    joins: int = 0
    break_spaces: int = 0
    tab_over: int = 0
    # For the reader of the numbers.
    lines: int = 0
    inserted_breaks: int = 0
    # The output lines (from 1) that each count was found on.
    where: dict[str, list[int]] = dataclasses.field(default_factory=dict)

    def add(self, name: str, line: int, amount: int | bool = 1) -> None:
        """Counts amount (a bool: whether it was found) on the output line."""
        if amount:
            setattr(self, name, getattr(self, name) + int(amount))
            self.where.setdefault(name, []).append(line + 1)


class Input:
    """The text given to the tools, with its truth: (paragraph, kind) a line."""

    def __init__(self, lines: list[str], truth: list[tuple[int, str]]):
        assert len(lines) == len(truth)
        self.text = Text(lines)
        self.paragraph = [paragraph for paragraph, _ in truth]
        self.kind = [kind for _, kind in truth]
        self.hang = [self._hang(line, kind) for line, (_, kind) in zip(self.text.lines, truth)]

    @staticmethod
    def _hang(line: Line, kind: str) -> int:
        bullet = BULLET.match(line.content) if kind == "i" else None
        return textwidth.width(bullet.group()) if bullet else 0


def shown_width(line: str) -> int:
    """The text's width, trailing white space left out, as a line that the quote mark begins."""
    return textwidth.width(QUOTE + line.rstrip()) - textwidth.width(QUOTE)


def _excused(line: Line, width: int, shown: int) -> bool:
    content = line.content.rstrip()
    if not any(character.isspace() for character in content) and \
            (len(content) == 1 or all(map(textwidth.in_token, content))):
        return True
    return content[-1:] in tuple(textwidth.HANGING) and shown - textwidth.width(content[-1]) <= width


def first_word(content: str) -> str:
    """A line's first word: its first run without white space, or its first
    Japanese character with what may not begin a line after it."""
    content = content.lstrip()
    if content[:1] and _is_japanese(content[0]):
        end = 1
        while end < len(content) and textwidth.must_not_start(content[end]):
            end += 1
        return content[:end]
    return content.split(maxsplit=1)[0] if content.strip() else ""


def _fits(text: str, following: str, width: int) -> bool:
    """Whether the first word of the following line's content fits after text."""
    word = first_word(following)
    if not word:
        return False
    text = text.rstrip()
    gap = 0 if _is_japanese(word[0]) or (text and _is_japanese(text[-1])) else 1
    return shown_width(text) + gap + textwidth.width(word) <= width


def measure(source: Input, output: str, width: int) -> Counts:
    rows = output.split("\n")
    if rows and rows[-1] == "":
        rows.pop()
    texts = [row[len(QUOTE):] if row.startswith(QUOTE) else row for row in rows]
    out = Text(texts)
    into = source.text
    mapping, changes = align(into.characters, out.characters)
    counts = Counts(lines=len(rows))
    fills = []

    def line_at(index: int) -> int:
        return out.line_of[index] if index < len(out.line_of) else len(out.lines) - 1

    for index, size in changes:
        counts.add("changed", line_at(index), size)

    for number, line in enumerate(out.lines):
        text = texts[number]
        shown = shown_width(text)
        if "\t" in text:
            counts.add("tab_over", number, shown > width)
        else:
            counts.add("over_width", number, shown > width and not _excused(line, width, shown))
        mapped = [index for index in mapping[line.first:line.end] if index >= 0]
        if not mapped:
            continue
        lines = range(into.line_of[min(mapped)], into.line_of[max(mapped)] + 1)
        held = [held for held in lines if into.lines[held].end > into.lines[held].first]
        counts.add("depth_lost", number, any(into.lines[held].depth != line.depth for held in held))
        for a, b in zip(held, held[1:]):
            counts.add("joins", number, source.paragraph[a] != source.paragraph[b])
        first = mapping[line.first]
        if first >= 0:
            origin = into.line_of[first]
            expected = into.lines[origin].indent
            if first != into.lines[origin].first:
                expected += source.hang[origin]
            counts.add("indent_lost", number, line.indent < expected)

        following = out.lines[number + 1] if number + 1 < len(out.lines) else None
        if following is None or following.end == following.first or line.end == line.first:
            continue
        next_mapped = [index for index in mapping[following.first:following.end] if index >= 0]
        if mapped and next_mapped and \
                source.paragraph[into.line_of[mapped[-1]]] == source.paragraph[into.line_of[next_mapped[0]]]:
            fills.append(shown / width)
            counts.add("short", number, shown < width / 2)
            counts.add("comb", number, shown < 0.8 * width and _fits(text, following.content, width))
        last, next_first = mapping[line.end - 1], mapping[following.first]
        if last < 0 or next_first < 0:
            continue
        source_line = into.line_of[last]
        if next_first != last + 1 or into.breaks_after(last):
            continue
        counts.inserted_breaks += 1
        after, before = into.characters[next_first], into.characters[last]
        counts.add("kinsoku", number, textwidth.must_not_start(after) or textwidth.must_not_end(before))
        counts.add("break_spaces", number, text != text.rstrip())
        if last in into.gaps or not (textwidth.in_token(before) and textwidth.in_token(after)):
            continue
        start, end = last, next_first
        while start - 1 not in into.gaps and start > 0 and textwidth.in_token(into.characters[start - 1]) \
                and into.line_of[start - 1] == source_line:
            start -= 1
        while end not in into.gaps and end + 1 < len(into.characters) and \
                textwidth.in_token(into.characters[end + 1]):
            end += 1
        room = width - textwidth.width(following.prefix)
        counts.add("token_splits", number, textwidth.width(into.characters[start:end + 1]) <= room)

    for index in range(len(mapping) - 1):
        origin = mapping[index]
        if origin < 0 or mapping[index + 1] != origin + 1:
            continue
        same_out, space_out = out.gap(index)
        same_in, space_in = into.gap(origin)
        if not same_out:
            continue
        if not same_in:
            join = _is_japanese(into.characters[origin]) or _is_japanese(into.characters[origin + 1])
            space_in = "" if join else " "
        counts.add("changed", out.line_of[index], _space_change(space_in, space_out))
    counts.fill = sum(fills) / len(fills) if fills else 0.0
    return counts
