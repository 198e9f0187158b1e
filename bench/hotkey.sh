#!/usr/bin/env bash
# Times one run of zanfo as a key binding starts it: the clipboard holds a few
# lines of text, zanfo quotes them and returns once a paste gets the result.
# It runs against an X server under Xvfb, through xclip and through xsel, and
# against a headless sway through wl-clipboard, beside a read of the clipboard
# alone with the same tool (xclip -o, xsel -o, wl-paste): the least any run
# can take. The clipboard gets its text back before each timed run.
#
# Usage: [RUNS=50] [BEFORE=OLD_ZANFO] bench/hotkey.sh ZANFO_BINARY
#   ZANFO_BINARY is best an optimised one (the app preset: build/app/bin/zanfo);
#   RUNS is how often hyperfine runs each command;
#   BEFORE names an earlier zanfo, which runs beside the new one.
# Needs hyperfine, Xvfb, xclip, xsel, sway and wl-clipboard (Debian packages
# hyperfine, xvfb, xclip, xsel, sway, wl-clipboard).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  sed -n '2,16s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
for tool in hyperfine Xvfb xclip xsel sway wl-copy wl-paste; do
  command -v "$tool" >/dev/null || { echo "hotkey.sh: $tool is missing" >&2; exit 1; }
done
runs=${RUNS:-50}

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Settings in UTF-8 in a configuration directory of our own: 引用符="> ".
mkdir -p "$work/config/zanfo"
printf '引用符="> "\n' >"$work/config/zanfo/Zanfo.ini"
export XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
cp "$1" "$work/zanfo"
[[ -z ${BEFORE:-} ]] || cp "$BEFORE" "$work/zanfo-before"
text='Dear all,\nthe meeting moves to Thursday, 10時 in room 3.\n\nRegards\n'

# An X server on a display it picks itself.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 320x200x24 >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$display_fd" display
exec {display_fd}>&-

# sway refuses to run as root, so root runs it as nobody.
runtime=$work/runtime
mkdir -m 700 "$runtime"
printf 'xwayland disable\n' >"$work/sway-config"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown nobody "$runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman "${as_user[@]}" sway -c "$work/sway-config" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -S $runtime/wayland-1 ]] && break
  sleep 0.1
done

x_env="env -i PATH=$PATH HOME=$work XDG_CONFIG_HOME=$XDG_CONFIG_HOME DISPLAY=:$display"
wayland_env="env -i PATH=$PATH HOME=$work XDG_CONFIG_HOME=$XDG_CONFIG_HOME XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1"
# A PATH that offers xsel alone, so that zanfo takes it.
mkdir "$work/xsel-only"
ln -s "$(command -v xsel)" "$work/xsel-only/xsel"

# session, the environment of its commands, zanfo's PATH, the command that
# puts the text back, and the clipboard read alone
sessions=(
  "X, xclip" "$x_env" "$PATH"
  "printf '$text' | $x_env xclip -selection clipboard -in -target UTF8_STRING"
  "$x_env xclip -selection clipboard -out -target UTF8_STRING"
  "X, xsel" "$x_env" "$work/xsel-only"
  "printf '$text' | $x_env xclip -selection clipboard -in -target UTF8_STRING"
  "$x_env xsel --clipboard --output"
  "Wayland, wl-clipboard" "$wayland_env" "$PATH"
  "printf '$text' | $wayland_env wl-copy --type text/plain"
  "$wayland_env wl-paste --no-newline --type 'text/plain;charset=utf-8'"
)
for ((at = 0; at < ${#sessions[@]}; at += 5)); do
  name=${sessions[at]}
  zanfo_env=${sessions[at + 1]/PATH=$PATH/PATH=${sessions[at + 2]}}
  put=${sessions[at + 3]}
  commands=(--command-name "the clipboard read alone" "${sessions[at + 4]}"
            --command-name "zanfo" "$zanfo_env $work/zanfo")
  [[ -z ${BEFORE:-} ]] || commands+=(--command-name "zanfo before" "$zanfo_env $work/zanfo-before")
  echo "== $name"
  hyperfine --shell=bash --warmup 3 --runs "$runs" --prepare "$put" \
    --export-markdown "$work/table.md" "${commands[@]}" >/dev/null
  cat "$work/table.md"
  echo
done
