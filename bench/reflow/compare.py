#!/usr/bin/env python3
"""Zanfo's filling against the tools a user would pick instead, on a corpus
of quoted mail and prose built from Debian's documentation (corpus.py).

Each tool quotes with "> " and fills to the width, which counts the text
without that quote mark:

  zanfo   every key on (rules, quote continuation, paragraph reflow, hanging
          punctuation), kana off: zanfo --filter
  fmt     fmt -w W | sed 's/^/> /'
  par     par wW q s0 | sed 's/^/> /'  (q: par's handling of quote levels;
          s0, for mail has no suffixes: par's guess of one stops it with an
          error on this corpus). par also stops at a paragraph whose prefix
          is as wide as the width (deep tables): the counts then come from
          par run part by part, the parts it refuses left as they were, and
          it is timed on the text without them.
  vim     gq over the whole text with fo+=mMq comments=n:>, then :%s/^/> /
          (vim -Es -u NONE; encoding utf-8, ambiwidth=double as Japanese
          users set it)
  emacs   fill-individual-paragraphs, its fill for mail citations (fill.el)

For each tool and width it prints one row: the counts of metrics.py on the
corpus (or its first documents, --quality-size bytes); the comb lines when
the tool quotes its own output again ("re-quoted comb"); how many lines
change when the tool fills its own output again at the same width, without
a quote mark ("refilled": 0 for a fill that is idempotent); and the time on
the whole corpus (--size bytes; hyperfine's mean when it is installed). Then the times at width 72 side by side. With --keep, the
corpus, each output and, for each count, the output lines it was found on
(TOOL-WIDTH.where) stay in the directory.

Usage: compare.py --zanfo PATH [--widths 40,72,76] [--tools zanfo,fmt,...]
                  [--size BYTES] [--quality-size BYTES] [--runs N] [--keep DIR]
"""

import argparse
import difflib
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import corpus
import metrics
import sources

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = """; every key on but the kana conversion
引用符="{mark}"
１行桁数="{width}"
半角カナ変換フラグ="0"
禁則処理フラグ="1"
引用継続フラグ="1"
段落整形フラグ="1"
ぶら下げフラグ="1"
"""
VIM = ("vim -Es -u NONE -i NONE -N -c 'set encoding=utf-8 fileencodings=utf-8 ambiwidth=double "
       "tw={width} fo+=mMq comments=n:>' -c 'normal! gggqG' -c '{quote}' -c 'write! {output}' "
       "-c 'quitall!' {input}")
# Each tool's command, filling and quoting; {quote} is what puts the quote
# mark in front, left out to fill alone.
TOOLS = {
    "zanfo": ("XDG_CONFIG_HOME={config} {zanfo} --filter < {input} > {output}", None),
    "fmt": ("fmt -w {width} < {input} {quote} > {output}", "fmt"),
    "par": ("par w{width} q s0 < {input} {quote} > {output}", "par"),
    "vim": (VIM, "vim"),
    "emacs": ("emacs -batch -Q -l {fill} {input} {output} {width} {quote}", "emacs"),
}
QUOTES = {"vim": ("%s/^/> /", "%s/^/&/"), "emacs": ("quote", "bare")}
SED = ("| sed 's/^/> /'", "")
LABELS = {"zanfo": "zanfo, all keys", "fmt": "fmt \\| sed", "par": "par q \\| sed", "vim": "vim gq",
          "emacs": "emacs fill"}


class Runner:
    def __init__(self, zanfo: str, work: str):
        self.zanfo = zanfo
        self.work = work

    def command(self, tool: str, width: int, input_path: str, output_path: str, quote: bool = True) -> str:
        config = os.path.join(self.work, f"config-{width}" if quote else f"config-bare-{width}")
        os.makedirs(os.path.join(config, "zanfo"), exist_ok=True)
        with open(os.path.join(config, "zanfo", "Zanfo.ini"), "w", encoding="utf-8") as file:
            file.write(SETTINGS.format(width=width, mark=metrics.QUOTE if quote else ""))
        return TOOLS[tool][0].format(
            width=width, config=shlex.quote(config), zanfo=shlex.quote(self.zanfo),
            input=shlex.quote(input_path), output=shlex.quote(output_path),
            fill=shlex.quote(os.path.join(HERE, "fill.el")), quote=QUOTES.get(tool, SED)[0 if quote else 1])

    def fill(self, tool: str, width: int, input_path: str, output_path: str, quote: bool = True) -> None:
        """The tool's output on the text; par's run part by part when it stops."""
        if tool == "par":
            with open(input_path, encoding="utf-8") as file:
                filled = self._par(file.read(), width)[0]
            with open(output_path, "w", encoding="utf-8") as file:
                file.writelines((metrics.QUOTE if quote else "") + line + "\n" for line in filled.split("\n")[:-1])
        else:
            self.run(self.command(tool, width, input_path, output_path, quote))

    def requoted(self, tool: str, width: int, output_path: str) -> str:
        """The tool's output quoted and filled again by the tool."""
        again = output_path[:-len(".txt")] + "-requoted.txt"
        self.fill(tool, width, output_path, again)
        with open(again, encoding="utf-8", errors="replace") as file:
            return file.read()

    def refilled(self, tool: str, width: int, input_path: str) -> int:
        """Lines that change when the tool fills its own output again, no quote mark."""
        once, twice = (os.path.join(self.work, f"{tool}-{width}-{name}.txt") for name in ("once", "twice"))
        self.fill(tool, width, input_path, once, quote=False)
        self.fill(tool, width, once, twice, quote=False)
        with open(once, encoding="utf-8", errors="replace") as first, \
                open(twice, encoding="utf-8", errors="replace") as second:
            return changed_lines(first.read().split("\n"), second.read().split("\n"))

    def run(self, command: str) -> None:
        subprocess.run(command, shell=True, check=True, stdin=subprocess.DEVNULL)

    def par_in_parts(self, width: int, input_path: str, output_path: str) -> tuple[int, str]:
        """par on the text, and where it stops with an error (a paragraph whose
        prefix is as wide as the width), on its halves at blank lines, each part
        it refuses left as it was; then the quote mark, as sed puts it. Returns
        how many parts it refused, and a file of the text without them."""
        with open(input_path, encoding="utf-8") as file:
            filled, refused, accepted = self._par(file.read(), width)
        with open(output_path, "w", encoding="utf-8") as file:
            file.writelines(metrics.QUOTE + line + "\n" for line in filled.split("\n")[:-1])
        accepted_path = os.path.join(self.work, f"par-accepted-{width}.txt")
        with open(accepted_path, "w", encoding="utf-8") as file:
            file.write(accepted)
        return refused, accepted_path

    def _par(self, text: str, width: int) -> tuple[str, int, str]:
        done = subprocess.run(["par", f"w{width}", "q", "s0"], input=text.encode(), capture_output=True,
                              check=False)
        filled = done.stdout.decode("utf-8", "replace")
        if "par error:" not in filled:
            return filled, 0, text
        middle = text.find("\n\n", len(text) // 2)
        middle = middle if middle >= 0 else text.rfind("\n\n", 0, len(text) // 2)
        if middle < 0:
            return text, 1, ""
        first, second = self._par(text[:middle + 1], width), self._par(text[middle + 1:], width)
        return first[0] + second[0], first[1] + second[1], first[2] + second[2]

    def time(self, command: str, runs: int) -> float:
        """Seconds a run takes: hyperfine's mean, or else the median of our own runs."""
        if shutil.which("hyperfine"):
            report = os.path.join(self.work, "hyperfine.json")
            # Its warnings about commands of a few milliseconds would fill the table.
            done = subprocess.run(["hyperfine", "--style", "none", "--warmup", "1", "--runs", str(runs),
                                   "--export-json", report, command], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, check=False)
            if done.returncode:
                sys.exit(f"compare.py: hyperfine failed on {command}:\n{done.stderr}")
            with open(report, encoding="utf-8") as file:
                return json.load(file)["results"][0]["mean"]
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            self.run(command)
            times.append(time.perf_counter() - start)
        return statistics.median(times)


def write_corpus(size: int, quality_size: int | None, seed: int, work: str) -> tuple[str, str, metrics.Input]:
    lines = corpus.build(size, seed)
    # The slice ends at a blank line, where no paragraph goes on.
    total = 0
    for slice_lines, line in enumerate(lines, 1):
        total += len(line.text.encode()) + 1
        if quality_size is not None and total >= quality_size and line == corpus.BLANK:
            break
    whole, part = os.path.join(work, "corpus"), os.path.join(work, "slice")
    corpus.write(lines, whole)
    corpus.write(lines[:slice_lines], part)
    quality = metrics.Input([line.text for line in lines[:slice_lines]],
                            [(line.paragraph, line.kind) for line in lines[:slice_lines]])
    return whole + ".txt", part + ".txt", quality


def changed_lines(before: list[str], after: list[str]) -> int:
    """Lines of `before` that `after` replaces or leaves out, or that it adds."""
    matcher = difflib.SequenceMatcher(None, before, after, autojunk=False)
    return sum(max(end - begin, last - first) for tag, begin, end, first, last in matcher.get_opcodes()
               if tag != "equal")


def cell(value: float | int) -> str:
    return f"{value:.3f}" if isinstance(value, float) else str(value)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zanfo", required=True, help="the zanfo program")
    parser.add_argument("--widths", default="40,72,76")
    parser.add_argument("--tools", default=",".join(TOOLS))
    parser.add_argument("--size", type=int, default=10_000_000, help="bytes to time the tools on")
    parser.add_argument("--quality-size", type=int, help="bytes to count on (default: all)")
    parser.add_argument("--runs", type=int, default=3, help="timed runs of each command")
    parser.add_argument("--seed", type=int, default=22)
    parser.add_argument("--keep", help="a directory to keep the corpus and the outputs in")
    arguments = parser.parse_args()

    if sources.missing():
        print("compare.py: install the Debian packages " + " ".join(sources.missing()), file=sys.stderr)
        return 1
    tools = arguments.tools.split(",")
    for tool in tools:
        if TOOLS[tool][1] and not shutil.which(TOOLS[tool][1]):
            print(f"compare.py: {TOOLS[tool][1]} is not installed; its rows are left out", file=sys.stderr)
    tools = [tool for tool in tools if not TOOLS[tool][1] or shutil.which(TOOLS[tool][1])]
    widths = [int(width) for width in arguments.widths.split(",")]
    os.environ["LC_ALL"] = "C.UTF-8"
    os.environ.pop("PARINIT", None)

    work = arguments.keep or tempfile.mkdtemp(prefix="zanfo-reflow-")
    os.makedirs(work, exist_ok=True)
    runner = Runner(os.path.abspath(arguments.zanfo), work)
    whole, part, quality = write_corpus(arguments.size, arguments.quality_size, arguments.seed, work)
    print(f"Corpus: {os.path.getsize(whole):,} bytes timed, the first {os.path.getsize(part):,} counted; "
          f"{arguments.runs} timed runs each\n")
    print("| tool | width | " + " | ".join(heading for _, heading in metrics.COLUMNS) +
          " | re-quoted comb | refilled | time |")
    print("|:---|---:|" + "---:|" * (len(metrics.COLUMNS) + 3))
    times: dict[tuple[str, int], float] = {}
    for width in widths:
        for tool in tools:
            output = os.path.join(work, f"{tool}-{width}.txt")
            refused, timed = 0, whole
            if tool == "par":
                refused, timed = runner.par_in_parts(width, part, output)
                if part != whole:
                    refused, timed = runner.par_in_parts(width, whole, os.path.join(work, "par-whole.txt"))
            else:
                runner.run(runner.command(tool, width, part, output))
            with open(output, encoding="utf-8", errors="replace") as file:
                counts = metrics.measure(quality, file.read(), width)
            if arguments.keep:
                with open(output[:-len(".txt")] + ".where", "w", encoding="utf-8") as file:
                    file.writelines(f"{name}: {' '.join(map(str, lines[:50]))}\n"
                                    for name, lines in counts.where.items())
            values = [getattr(counts, name) for name, _ in metrics.COLUMNS]
            values.append(metrics.measure(quality, runner.requoted(tool, width, output), width).comb)
            values.append(runner.refilled(tool, width, part))
            times[tool, width] = runner.time(runner.command(tool, width, timed, os.devnull), arguments.runs)
            timing = f"{times[tool, width]:.2f} s"
            if refused:
                # par stops at the first part it refuses: it is timed without them.
                timing += f" ({refused} parts refused, {os.path.getsize(timed):,} bytes)"
            print(f"| {LABELS[tool]} | {width} | " + " | ".join(map(cell, values)) + f" | {timing} |", flush=True)
    if 72 in widths:
        print("\nWidth 72, the whole corpus: " + "; ".join(
            f"{LABELS[tool].replace(chr(92), '')} {times[tool, 72]:.2f} s" for tool in tools if (tool, 72) in times))
    if not arguments.keep:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
