#!/usr/bin/env bash
# Times `zanfo --filter --raw` against the classic tools on the same 64 MiB of
# Shift-JIS text, and reports each one's peak memory:
#
#   zanfo --filter --raw                           quote "> ", width 72, kana on
#   nkf -S -s | fold -b -w72 | sed 's/^/> /'       the same three steps
#   cat                                            the floor: reading and writing
#
# Usage: [RUNS=10] bench/compare.sh ZANFO_BINARY [CORPUS_WRITER]
#   CORPUS_WRITER defaults to build/bench/bench/zanfo_write_corpus;
#   RUNS is how often hyperfine runs each command.
# Needs hyperfine, nkf and GNU time (Debian packages hyperfine, nkf, time).
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  sed -n '2,13s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
zanfo=$(realpath "$1")
writer=$(realpath "${2:-$repo/build/bench/bench/zanfo_write_corpus}")
size=$((64 << 20))
for tool in hyperfine nkf fold sed /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# zanfo reads its settings from beside its binary, so it runs from a copy with
# settings of our own. The keys are Shift-JIS: 引用符, １行桁数, 半角カナ変換フラグ.
cp "$zanfo" "$work/zanfo"
printf '\x88\xF8\x97\x70\x95\x84="> "\r\n' >"$work/Zanfo.ini"
printf '\x82\x50\x8D\x73\x8C\x85\x90\x94="72"\r\n' >>"$work/Zanfo.ini"
printf '\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F="1"\r\n' >>"$work/Zanfo.ini"

"$writer" "$size" >"$work/corpus.txt"
export LC_ALL=C
commands=(
  "$work/zanfo --filter --raw < $work/corpus.txt"
  "nkf -S -s < $work/corpus.txt | fold -b -w72 | sed 's/^/> /'"
  "cat $work/corpus.txt"
)
names=("zanfo --filter --raw" "nkf | fold | sed" "cat")

hyperfine --warmup 1 --runs "${RUNS:-10}" --export-markdown "$work/times.md" \
  -n "${names[0]}" "${commands[0]} > /dev/null" \
  -n "${names[1]}" "${commands[1]} > /dev/null" \
  -n "${names[2]}" "${commands[2]} > /dev/null"
echo
cat "$work/times.md"

# Peak resident memory, each process on its own with the text as input. The
# stages of a pipeline run at once, so theirs add up.
peak() {
  /usr/bin/time -f '%M' -o "$work/peak" "$@" <"$work/corpus.txt" >/dev/null
  cat "$work/peak"
}
row() {
  awk -v name="$1" -v kib="$2" -v size="$size" \
    'BEGIN { printf "| %s | %.1f MiB | %.2f |\n", name, kib / 1024, kib * 1024 / size }'
}
echo
echo "| Command | Peak memory | Per byte of input |"
echo "|:---|---:|---:|"
row "${names[0]}" "$(peak "$work/zanfo" --filter --raw)"
row "${names[1]//|/\\|}" "$(($(peak nkf -S -s) + $(peak fold -b -w72) + $(peak sed 's/^/> /')))"
row "${names[2]}" "$(peak cat)"
