#!/usr/bin/env bash
# Builds zanfo and shows it at work: a few lines of Japanese text go through
# the filter with a quote mark, a 30-byte wrap and the kana conversion.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset app >/dev/null
cmake --build --preset app >/dev/null

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
cp build/app/bin/zanfo "$demo/"
cat > "$demo/Zanfo.ini" <<'SETTINGS'
引用符="> "
１行桁数="30"
半角カナ変換フラグ="1"
SETTINGS

text='ｶﾀｶﾅは全角になり、長い行は30バイトで折り返されます。
The second line is quoted too.'
printf '%s\n\n' "$text"
# The demo's settings alone, not the user's in ~/.config/zanfo.
printf '%s' "$text" | XDG_CONFIG_HOME="$demo" "$demo/zanfo" --filter --encoding=UTF-8
echo
