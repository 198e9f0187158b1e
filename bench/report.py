#!/usr/bin/env python3
"""Measures each speed aim of Zanfo in one run and prints them as a table.

    bench/report.py --bench build/bench/bench/zanfo_bench --zanfo build/app/bin/zanfo

- Google Benchmark, 64 MiB, medians of 3: the filled lines against the byte
  wrap in the byte run (BM_FilledStages / BM_Stages) and in the UTF-8 engine
  (BM_FilledUtf8Engine / BM_Utf8Engine), and the Windows run against a copy
  (BM_Pipeline/avx2 / BM_Memcpy).
- hyperfine, on the benchmark corpus (quote "> ", width 72, kana on): the
  UTF-8 filter against --raw on the same 64 MiB, and the filter on 1 MiB of
  UTF-8 against nkf -w | fold -b -w72 | sed.
- GNU time: --encoding=EUC-JP on 100 MiB, its time and peak memory.
- bench/reflow/compare.py at width 72: Zanfo with every filling key on against
  fmt | sed, par and Vim on 10 MB of mail and prose.

Needs hyperfine, nkf, iconv, GNU time and what bench/reflow/compare.py names.
"""

import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
MIB = 1 << 20
SETTINGS = '引用符="> "\n１行桁数="72"\n半角カナ変換フラグ="1"\n'


def medians(bench: str) -> dict[str, float]:
    """CPU time in milliseconds of each 64 MiB benchmark, median of 3."""
    names = "BM_(Memcpy|Stages|FilledStages|Utf8Engine|FilledUtf8Engine|Pipeline/avx2)/67108864"
    done = subprocess.run([bench, f"--benchmark_filter={names}", "--benchmark_repetitions=3",
                           "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                          check=True, capture_output=True, text=True)
    times = {}
    for run in json.loads(done.stdout)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            name = run["run_name"].split("/6")[0]
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
            times[name] = run["cpu_time"] * scale
    return times


def hyperfine(commands: list[tuple[str, str]], work: pathlib.Path) -> dict[str, float]:
    """Mean seconds of each shell command, by name."""
    report = work / "hyperfine.json"
    arguments = []
    for name, command in commands:
        arguments += ["-n", name, command]
    subprocess.run(["hyperfine", "--style", "none", "--warmup", "1", "--runs", "5", "--export-json", str(report),
                    *arguments], check=True, capture_output=True)
    return {result["command"]: result["mean"] for result in json.loads(report.read_text())["results"]}


def timed(command: str, work: pathlib.Path) -> tuple[float, float]:
    """Seconds and peak MiB of one shell command."""
    done = subprocess.run(["/usr/bin/time", "-f", "%e %M", "sh", "-c", command], check=True,
                          capture_output=True, text=True, cwd=work)
    seconds, kib = done.stderr.split()[-2:]
    return float(seconds), int(kib) / 1024


def peers(zanfo: str, work: pathlib.Path) -> dict[str, float]:
    """Seconds on 10 MB at width 72, by tool, from bench/reflow/compare.py."""
    done = subprocess.run([sys.executable, str(HERE / "reflow" / "compare.py"), "--zanfo", zanfo, "--widths", "72",
                           "--tools", "zanfo,fmt,par,vim", "--keep", str(work / "reflow")],
                          check=True, capture_output=True, text=True)
    line = done.stdout.strip().splitlines()[-1]
    return {name.strip(): float(seconds) for name, seconds in re.findall(r"([^:;]+?) ([\d.]+) s", line.split(":", 1)[1])}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", required=True, help="the zanfo_bench program")
    parser.add_argument("--zanfo", required=True, help="the zanfo program")
    parser.add_argument("--writer", help="zanfo_write_corpus; default: beside zanfo_bench")
    args = parser.parse_args()
    writer = os.path.realpath(args.writer or str(pathlib.Path(args.bench).parent / "zanfo_write_corpus"))
    for tool in ("hyperfine", "nkf", "iconv", "fold", "/usr/bin/time"):
        if shutil.which(tool) is None:
            sys.exit(f"report.py: {tool} is missing")
    zanfo = os.path.realpath(args.zanfo)

    with tempfile.TemporaryDirectory() as directory:
        work = pathlib.Path(directory)
        (work / "zanfo").mkdir()
        (work / "zanfo" / "Zanfo.ini").write_text(SETTINGS, encoding="utf-8")
        os.environ["XDG_CONFIG_HOME"] = str(work)
        os.environ["LC_ALL"] = "C.UTF-8"
        subprocess.run(f"'{writer}' {64 * MIB} > sjis.txt && iconv -f CP932 -t UTF-8 sjis.txt | tr -d '\\r' > utf8.txt"
                       f" && '{writer}' {MIB} | iconv -f CP932 -t UTF-8 | tr -d '\\r' > utf8-1m.txt"
                       f" && '{writer}' {100 * MIB} | iconv -f CP932 -t EUC-JP | tr -d '\\r' > eucjp.txt",
                       shell=True, check=True, cwd=work)

        bench = medians(os.path.realpath(args.bench))
        filters = hyperfine([
            ("raw", f"'{zanfo}' --filter --raw < {work}/sjis.txt > /dev/null"),
            ("utf8", f"'{zanfo}' --filter < {work}/utf8.txt > /dev/null"),
            ("utf8-1m", f"'{zanfo}' --filter < {work}/utf8-1m.txt > /dev/null"),
            ("nkf-1m", f"nkf -w < {work}/utf8-1m.txt | fold -b -w72 | sed 's/^/> /' > /dev/null"),
        ], work)
        encoding = timed(f"'{zanfo}' --filter --encoding=EUC-JP < eucjp.txt > /dev/null", work)
        tools = peers(zanfo, work)

    def ratio(a: float, b: float) -> str:
        return f"{a / b:.1f}×"

    rows = [
        ("`BM_FilledStages` ÷ `BM_Stages`", f"{bench['BM_FilledStages']:,.0f} ÷ {bench['BM_Stages']:,.0f} ms = "
         + ratio(bench["BM_FilledStages"], bench["BM_Stages"]), "≤ 1.5×",
         bench["BM_FilledStages"] <= 1.5 * bench["BM_Stages"]),
        ("`BM_FilledUtf8Engine` ÷ `BM_Utf8Engine`", f"{bench['BM_FilledUtf8Engine']:,.0f} ÷ {bench['BM_Utf8Engine']:,.0f} "
         "ms = " + ratio(bench["BM_FilledUtf8Engine"], bench["BM_Utf8Engine"]), "≤ 1.5×",
         bench["BM_FilledUtf8Engine"] <= 1.5 * bench["BM_Utf8Engine"]),
        ("UTF-8 filter ÷ `--raw`, same text", ratio(filters["utf8"], filters["raw"]), "≤ 1.5×",
         filters["utf8"] <= 1.5 * filters["raw"]),
        ("`BM_Pipeline/avx2` ÷ `BM_Memcpy`", ratio(bench["BM_Pipeline/avx2"], bench["BM_Memcpy"]), "≤ 8×",
         bench["BM_Pipeline/avx2"] <= 8 * bench["BM_Memcpy"]),
        ("1 MiB UTF-8 against `nkf -w | fold -b -w72 | sed`", ratio(filters["nkf-1m"], filters["utf8-1m"]) + " faster",
         "≥ 8× faster", filters["nkf-1m"] >= 8 * filters["utf8-1m"]),
        ("all keys on, 10 MB of mail and prose, width 72",
         "; ".join(f"{name} {seconds:.2f} s" for name, seconds in tools.items()), "faster than `fmt | sed`",
         tools.get("zanfo, all keys", 1e9) < tools.get("fmt | sed", 0)),
        ("`--encoding EUC-JP`, 100 MiB", f"{encoding[0]:.1f} s, {encoding[1]:.1f} MiB peak", "streams, ≤ 16 MiB peak",
         encoding[1] <= 16),
    ]
    print("| measure | now | aim | |")
    print("|---|---|---|---|")
    for measure, now, aim, met in rows:
        cells = (cell.replace("|", "\\|") for cell in (measure, now, aim, "met" if met else "missed"))
        print("| " + " | ".join(cells) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
