#!/usr/bin/env bash
# Times zanfo as a filter against the classic tools on the same text, and
# reports each one's peak memory. The text is the benchmark corpus: 64 MiB of
# Shift-JIS as it is, its UTF-8 and EUC-JP forms with LF line ends, and the
# UTF-8 form of 1 MiB of it.
#
#   zanfo --filter --raw      64 MiB Shift-JIS   quote "> ", width 72, kana on
#   zanfo --filter            64 MiB UTF-8       the same, in the user's encoding
#   zanfo --filter --encoding=EUC-JP             the same, converted as it streams
#   nkf -S -s | fold -b -w72 | sed 's/^/> /'     the same three steps on Shift-JIS
#   cat                                          the floor: reading and writing
#   zanfo --filter            1 MiB UTF-8        against
#   nkf -w | fold -b -w72 | sed 's/^/> /'        the same steps on UTF-8
#
# and zanfo's peak memory on 1 GiB of each of the three forms, the corpus
# sixteen times over, piped in.
#
# Usage: [RUNS=10] [BEFORE=OLD_ZANFO] bench/compare.sh ZANFO_BINARY [CORPUS_WRITER]
#   CORPUS_WRITER defaults to build/bench/bench/zanfo_write_corpus;
#   RUNS is how often hyperfine runs each command;
#   BEFORE names an earlier zanfo, whose filters run beside the new ones.
# Needs hyperfine, nkf, iconv and GNU time (Debian packages hyperfine, nkf, time).
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  sed -n '2,22s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
zanfo=$(realpath "$1")
writer=$(realpath "${2:-$repo/build/bench/bench/zanfo_write_corpus}")
for tool in hyperfine nkf fold sed iconv /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# zanfo reads its settings from beside its binary when the user has none, so
# it runs from a copy with settings of our own, and a home of its own. The
# keys are Shift-JIS: 引用符, １行桁数, 半角カナ変換フラグ.
cp "$zanfo" "$work/zanfo"
if [[ -n ${BEFORE:-} ]]; then
  mkdir "$work/before"
  cp "$BEFORE" "$work/before/zanfo"
fi
printf '\x88\xF8\x97\x70\x95\x84="> "\r\n' >"$work/Zanfo.ini"
printf '\x82\x50\x8D\x73\x8C\x85\x90\x94="72"\r\n' >>"$work/Zanfo.ini"
printf '\x94\xBC\x8A\x70\x83\x4A\x83\x69\x95\xCF\x8A\xB7\x83\x74\x83\x89\x83\x4F="1"\r\n' >>"$work/Zanfo.ini"
[[ -z ${BEFORE:-} ]] || cp "$work/Zanfo.ini" "$work/before/Zanfo.ini"
export HOME=$work LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME

"$writer" $((64 << 20)) >"$work/sjis.txt"
iconv -f CP932 -t UTF-8 "$work/sjis.txt" | tr -d '\r' >"$work/utf8.txt"
iconv -f CP932 -t EUC-JP "$work/sjis.txt" | tr -d '\r' >"$work/eucjp.txt"
"$writer" $((1 << 20)) | iconv -f CP932 -t UTF-8 | tr -d '\r' >"$work/utf8-1m.txt"

# name, command, input
runs=(
  "zanfo --filter --raw (64 MiB Shift-JIS)" "$work/zanfo --filter --raw" sjis.txt
  "zanfo --filter (64 MiB UTF-8)" "$work/zanfo --filter" utf8.txt
  "zanfo --filter --encoding=EUC-JP (64 MiB EUC-JP)" "$work/zanfo --filter --encoding=EUC-JP" eucjp.txt
  "nkf -S -s | fold | sed (64 MiB Shift-JIS)" "nkf -S -s | fold -b -w72 | sed 's/^/> /'" sjis.txt
  "cat (64 MiB Shift-JIS)" "cat" sjis.txt
  "zanfo --filter (1 MiB UTF-8)" "$work/zanfo --filter" utf8-1m.txt
  "nkf -w | fold | sed (1 MiB UTF-8)" "nkf -w | fold -b -w72 | sed 's/^/> /'" utf8-1m.txt
)
if [[ -n ${BEFORE:-} ]]; then
  runs+=(
    "before: zanfo --filter --raw (64 MiB Shift-JIS)" "$work/before/zanfo --filter --raw" sjis.txt
    "before: zanfo --filter (64 MiB UTF-8)" "$work/before/zanfo --filter" utf8.txt
    "before: zanfo --filter --encoding=EUC-JP (64 MiB EUC-JP)" "$work/before/zanfo --filter --encoding=EUC-JP" eucjp.txt
    "before: zanfo --filter (1 MiB UTF-8)" "$work/before/zanfo --filter" utf8-1m.txt
  )
fi
arguments=()
for ((i = 0; i < ${#runs[@]}; i += 3)); do
  # The input goes to the first command of a pipeline, the output of the last to /dev/null.
  arguments+=(-n "${runs[i]}" "< $work/${runs[i + 2]} ${runs[i + 1]} > /dev/null")
done
hyperfine --warmup 1 --runs "${RUNS:-10}" --export-markdown "$work/times.md" "${arguments[@]}"
echo
cat "$work/times.md"

# Peak resident memory, each process on its own with the text as input. The
# stages of a pipeline run at once, so theirs add up.
peak() {
  local input=$1
  shift
  /usr/bin/time -f '%M' -o "$work/peak" "$@" <"$work/$input" >/dev/null
  cat "$work/peak"
}
row() {
  awk -v name="$1" -v kib="$2" -v size="$(stat -c %s "$work/$3")" \
    'BEGIN { printf "| %s | %.1f MiB | %.2f |\n", name, kib / 1024, kib * 1024 / size }'
}
echo
echo "| Command | Peak memory | Per byte of input |"
echo "|:---|---:|---:|"
row "zanfo --filter --raw (64 MiB Shift-JIS)" "$(peak sjis.txt "$work/zanfo" --filter --raw)" sjis.txt
row "zanfo --filter (64 MiB UTF-8)" "$(peak utf8.txt "$work/zanfo" --filter)" utf8.txt
row "zanfo --filter --encoding=EUC-JP (64 MiB EUC-JP)" \
  "$(peak eucjp.txt "$work/zanfo" --filter --encoding=EUC-JP)" eucjp.txt
row "nkf -S -s \\| fold \\| sed" \
  "$(($(peak sjis.txt nkf -S -s) + $(peak sjis.txt fold -b -w72) + $(peak sjis.txt sed 's/^/> /')))" sjis.txt
row "cat" "$(peak sjis.txt cat)" sjis.txt
# 1 GiB through a pipe: the filter streams, so its memory stays that of a
# few pieces of the text.
peak_of_gib() {
  local input=$1
  shift
  for _ in $(seq 16); do cat "$work/$input"; done | /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null
  cat "$work/peak"
}
gib_row() {
  awk -v name="$1" -v kib="$2" 'BEGIN { printf "| %s | %.1f MiB | |\n", name, kib / 1024 }'
}
gib_row "zanfo --filter --raw (1 GiB Shift-JIS)" "$(peak_of_gib sjis.txt "$work/zanfo" --filter --raw)"
gib_row "zanfo --filter (1 GiB UTF-8)" "$(peak_of_gib utf8.txt "$work/zanfo" --filter)"
gib_row "zanfo --filter --encoding=EUC-JP (1 GiB EUC-JP)" \
  "$(peak_of_gib eucjp.txt "$work/zanfo" --filter --encoding=EUC-JP)"
if [[ -n ${BEFORE:-} ]]; then
  row "before: zanfo --filter --raw (64 MiB Shift-JIS)" "$(peak sjis.txt "$work/before/zanfo" --filter --raw)" sjis.txt
  row "before: zanfo --filter (64 MiB UTF-8)" "$(peak utf8.txt "$work/before/zanfo" --filter)" utf8.txt
  row "before: zanfo --filter --encoding=EUC-JP (64 MiB EUC-JP)" \
    "$(peak eucjp.txt "$work/before/zanfo" --filter --encoding=EUC-JP)" eucjp.txt
fi
