#!/usr/bin/env bash
# The Debian package as a user meets it: builds it from the optimised build,
# checks its contents and runs lintian on it, installs it with dpkg, runs the
# installed zanfo, then removes it and checks that nothing of it stays behind.
# It changes this machine's /usr, so it runs as root and apart from CTest;
# .ci/run runs it on a fresh machine. A zanfo package already installed stops
# it, so that it never removes one of yours.
#
# Usage: tests/linux/package/deb_test.sh
set -euo pipefail
cd "$(dirname "$0")/../../.."

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "== $*"; }

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: this test installs and removes a package with dpkg: run it as root."
  exit 0
fi
if dpkg-query -W -f '${db:Status-Status}' zanfo 2>/dev/null | grep -qv '^not-installed$'; then
  fail "a zanfo package is on this machine already; remove it first (dpkg --purge zanfo)"
fi

step "Building the package"
rm -f build/deb/zanfo_*.deb
cmake --workflow --preset deb >/dev/null
debs=(build/deb/zanfo_*_"$(dpkg --print-architecture)".deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in build/deb, found: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "$deb"

step "Checking its files"
expected_files='/usr/bin/zanfo
/usr/share/doc/zanfo/changelog.gz
/usr/share/doc/zanfo/copyright
/usr/share/doc/zanfo/examples/Zanfo.ini
/usr/share/doc/zanfo/zanfo-settings.html
/usr/share/man/man1/zanfo.1.gz'
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
[[ $files == "$expected_files" ]] || fail "the package holds:
$files
expected:
$expected_files"
changelog_version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
[[ $changelog_version == "$version" ]] ||
  fail "packaging/debian/changelog is at $changelog_version, the package at $version: add an entry"

step "lintian"
# Info tags too: they tell of missing hardening and of sections left unstripped.
lintian --info --fail-on error,warning,info "$deb" || fail "lintian reports tags"

# Debian's container images often tell dpkg to leave man pages out; the last
# filter that matches decides, as in dpkg.
man_page=/usr/share/man/man1/zanfo.1.gz
man_excluded_by=""
while IFS=: read -r file filter; do
  read -r filter pattern <<<"${filter/=/ }"
  # shellcheck disable=SC2053 # the pattern is a glob, as dpkg reads it
  if [[ $man_page == $pattern && $filter == path-exclude ]]; then
    man_excluded_by=$file
  elif [[ $man_page == $pattern ]]; then
    man_excluded_by=""
  fi
done < <(grep -sHE '^[[:space:]]*path-(exclude|include)' /etc/dpkg/dpkg.cfg.d/* /etc/dpkg/dpkg.cfg || true)

# Paths of the package that are there before it: directories that others
# share. A file of its own must not be, or removing the package would take it.
existing=()
for path in $(dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); sub(/\/$/, "", $6); print $6 }'); do
  if [[ -n $path && -e $path ]]; then
    [[ -d $path ]] || fail "$path is on this machine already and would be replaced"
    existing+=("$path")
  fi
done

step "dpkg -i"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; dpkg -r zanfo >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb"

step "zanfo --version"
[[ $(command -v zanfo) == /usr/bin/zanfo ]] || fail "zanfo on PATH is $(command -v zanfo), not /usr/bin/zanfo"
[[ $(zanfo --version) == "zanfo $version" ]] || fail "zanfo --version says '$(zanfo --version)'"

step "man -w zanfo"
if [[ -n $man_excluded_by ]]; then
  echo "NOT CHECKED: dpkg on this machine leaves man pages out (path-exclude in $man_excluded_by)."
else
  [[ $(man -w zanfo) == "$man_page" ]] || fail "man -w zanfo finds '$(man -w zanfo)', not $man_page"
fi

step "zanfo --filter with settings in XDG_CONFIG_HOME"
mkdir -p "$scratch/config/zanfo" "$scratch/home"
cat >"$scratch/config/zanfo/Zanfo.ini" <<'SETTINGS'
; UTF-8, with a quote mark outside code page 932
引用符="▶ "
１行桁数="10"
SETTINGS
printf '日本語のテキストです\nabc\n' >"$scratch/input"
printf '▶ 日本語のテ\n▶ キストです\n▶ abc\n' >"$scratch/expected"
env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" LC_ALL=C.UTF-8 \
  zanfo --filter <"$scratch/input" >"$scratch/output" || fail "zanfo --filter exited with $?"
cmp "$scratch/expected" "$scratch/output" || fail "zanfo --filter wrote:
$(cat "$scratch/output")
expected:
$(cat "$scratch/expected")"

step "dpkg -r"
installed=$(dpkg -L zanfo)
dpkg -r zanfo
left=()
while read -r path; do
  [[ $path == /. ]] && continue
  for shared in "${existing[@]}"; do [[ $path == "$shared" ]] && continue 2; done
  [[ -e $path || -L $path ]] && left+=("$path")
done <<<"$installed"
[[ ${#left[@]} -eq 0 ]] || fail "left behind after dpkg -r: ${left[*]}"

echo "PASS: $deb"
