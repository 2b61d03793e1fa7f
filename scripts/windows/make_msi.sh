#!/usr/bin/env bash
# Makes the per-user MSI of a portable folder with wixl: every file of the folder under
# %LOCALAPPDATA%\Programs\velmoria, the Start menu shortcut and the entry in the list of
# installed programs (scripts/windows/velmoria.wxs.in).
# Usage: make_msi.sh FOLDER VERSION OUT.msi
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 FOLDER VERSION OUT.msi" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder=$(cd "$1" && pwd)
version=$2
msi=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
# wixl takes the files' paths relative to the folder it runs in.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
ln -s "$folder" "$stage/files"
cp "$root/src/runner/windows/velmoria.ico" "$stage/velmoria.ico"
(cd "$stage" && find files/ -type f | sort | wixl-heat --prefix files/ --directory-ref INSTALLDIR \
    --component-group ProgramFiles --var var.SourceDir --win64 >files.wxs)
sed -e "s|@VERSION@|$version|g" "$root/scripts/windows/velmoria.wxs.in" >"$stage/velmoria.wxs"
(cd "$stage" && wixl --arch x64 -D SourceDir=files -D Win64=yes -o "$msi" velmoria.wxs files.wxs)
