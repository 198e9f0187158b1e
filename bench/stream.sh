#!/usr/bin/env bash
# Streams 4 GiB through zanfo --filter, UTF-8 and --raw, piped from a
# generator, and checks the output's size and a sample of its lines; reports
# the time and zanfo's peak memory.
#
# Usage: [MIB=4096] bench/stream.sh ZANFO_BINARY
# Needs GNU time (Debian package time).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  sed -n '2,7s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
zanfo=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Settings of its own: quote with "> " and nothing else (the key 引用符 in
# Shift-JIS), read from beside the binary.
cp "$zanfo" "$work/zanfo"
printf '\x88\xF8\x97\x70\x95\x84="> "\r\n' >"$work/Zanfo.ini"
export HOME=$work LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME

bytes=$((${MIB:-4096} << 20))
utf8_line='日本語のテキスト and some text, café 😀 ｶﾀｶﾅ'
sjis_line=$(printf '%s' 'Shift-JIS の行、ｶﾀｶﾅ and ASCII' | iconv -f UTF-8 -t CP932)

# run NAME LINE LINE_END TAIL [ZANFO ARGUMENTS...]: LINE and LINE_END
# repeated to about BYTES bytes of input, each line quoted; TAIL is what
# the output has after its last line (the raw block's last quote mark).
run() {
  local name=$1 line=$2 end=$3 tail=$4
  shift 4
  local in_bytes out_bytes count
  in_bytes=$(printf '%s%s' "$line" "$end" | wc -c)
  out_bytes=$(printf '> %s%s' "$line" "$end" | wc -c)
  count=$((bytes / in_bytes))
  local start=$SECONDS
  # Every millionth line or so is compared; awk reads the lines without
  # their LF, a CR stays.
  { yes "$line${end%$'\n'}" || true; } | head -n "$count" |
    /usr/bin/time -f '%M' -o "$work/peak" "$work/zanfo" --filter "$@" |
    tee >(wc -c >"$work/size") |
    WANT="> $line${end%$'\n'}" LC_ALL=C awk 'NR % 1000003 == 1 && $0 != ENVIRON["WANT"] { print "line " NR " differs"; bad = 1 }
                                     END { exit bad }'
  wait
  local size want
  size=$(cat "$work/size")
  want=$((count * out_bytes + ${#tail}))
  if [[ $size -ne $want ]]; then
    echo "$name: $size bytes out, expected $want" >&2
    exit 1
  fi
  printf '| %s | %d MiB | %d s | %.1f MiB |\n' "$name" $((count * in_bytes >> 20)) $((SECONDS - start)) \
    "$(awk '{ print $1 / 1024 }' "$work/peak")"
}

echo "| Filter | Input | Time | zanfo's peak memory |"
echo "|:---|---:|---:|---:|"
run "zanfo --filter" "$utf8_line" $'\n' ""
run "zanfo --filter --raw" "$sjis_line" $'\r\n' "> " --raw
