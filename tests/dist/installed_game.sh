#!/usr/bin/env bash
# This build installed into a scratch root: the programs run from the installed files alone, and the menu
# entry, metainfo, icons, manual pages and licences are all there and valid.
set -euo pipefail
build=$1
check=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
"$check" "$root" /usr
