#!/usr/bin/env bash
# Installs the Debian packages listed in .ci/packages: those marked "build",
# which build zanfo, its man page and its Debian package, or with --all every
# one, which the tests need too. Uses sudo unless run as root.
#
# Usage: scripts/install-packages.sh [--all]
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1-}" in
  "") all=0 ;;
  --all) all=1 ;;
  *)
    echo "Usage: $0 [--all]" >&2
    exit 2
    ;;
esac
mapfile -t packages < <(awk -v all="$all" '!/^#/ && NF && (all || $2 == "build") { print $1 }' .ci/packages)

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${packages[@]}"
