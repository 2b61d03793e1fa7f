#!/usr/bin/env bash
# Makes the Debian package velmoria_<version>_amd64.deb and checks it the way a user gets it:
# lintian, the desktop entry and the software-centre description validated as installed, the
# screenshots that description names drawn by the screen gallery, and the unpacked program
# started under Xvfb with a fresh home, without reading anything from the source or build tree.
#
#   bash scripts/package.sh                       set up, build, package into build/package/
#   bash scripts/package.sh --built BUILD OUT     package an existing build into OUT (for ctest)
#
# Exit 0: made and checked; 77 (with --built): skipped because packaging tools are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = --built ]; then
    build="$(cd "$2" && pwd)"
    out="$3"
    for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli strace \
        xprop; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (bash scripts/setup.sh installs it)"
            exit 77
        fi
    done
else
    cd "$root"
    bash scripts/setup.sh
    cmake --preset default
    cmake --build --preset default --target velmoria screen_gallery
    build="$root/build"
    out="$build/package"
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The package, from the install rules.
rm -f "$out"/velmoria_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$out"/velmoria_*_amd64.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "FAILED: cpack made no package"; cat "$work/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"

# Debian's own checks: errors fail, warnings are shown.
lintian --fail-on error "$deb"

# Upgrading and removing leave every user's diary alone because dpkg only ever replaces or
# deletes the package's own files: they all lie below /usr, and no maintainer script runs.
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$'; then
    echo "FAILED: the package has maintainer scripts"
    exit 1
fi
if dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v -E '^\./(usr/.*)?$'; then
    echo "FAILED: the package installs files outside /usr"
    exit 1
fi

# The desktop entry and the description as they are installed.
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/velmoria.desktop"
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}"

# Every screenshot the description names is a gallery state in one of the three languages.
mapfile -t images < <(grep -o '[^/]*\.png</image>' "${metainfo[@]}" | sed 's|</image>||' | sort -u)
mapfile -t states < <(printf '%s\n' "${images[@]}" | sed -E 's/-(eng|heb|rus)\.png$//' | sort -u)
shots="$out/screenshots"
rm -rf "$shots"
QT_QPA_PLATFORM=offscreen "$build/tools/screen_gallery" "$shots" "${states[@]}" >/dev/null
for image in "${images[@]}"; do
    [ -s "$shots/$image" ] || { echo "FAILED: the gallery drew no $image"; exit 1; }
done

# The unpacked program, started as a user would, must not read the source or the build tree.
bash "$root/scripts/window_smoke.sh" --forbid "$root" --forbid "$build" \
    "$unpacked/usr/bin/velmoria" "$work/installed.png"

size=$(stat -c %s "$deb")
echo "package: $deb ($((size / 1024)) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB)"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
echo "screenshots for $(grep -o 'https\?://[^<]*/' "${metainfo[@]}" | sort -u | head -n1): $shots"
