#!/usr/bin/env bash
# Builds the Windows program into build-windows/ on Debian 12, from nothing when need be: the
# packages, a deb-src entry for the configured Debian mirror, the dependencies cross-built from
# Debian's source packages with MinGW-w64 into a prefix kept on the machine, the program, and
# the installer and the portable zip in build-windows/package/.
#
# The prefix lives under /var/cache/velmoria-windows (root) or ~/.cache/velmoria-windows, in a
# folder named by a key of the source package versions, the build recipe and the compilers; it is
# reused while the key matches. VELMORIA_WINDOWS_CACHE names another place, and
# VELMORIA_WINDOWS_JOBS the number of parallel jobs (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
started=$SECONDS
step() {
    echo "windows.sh: $1 ($((SECONDS - started)) s)"
}

bash scripts/setup.sh --windows
step "packages present"

jobs=${VELMORIA_WINDOWS_JOBS:-$(nproc)}
if [ -n "${VELMORIA_WINDOWS_CACHE:-}" ]; then
    cache=$VELMORIA_WINDOWS_CACHE
elif [ -w /var/cache ]; then
    cache=/var/cache/velmoria-windows
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmoria-windows
fi
mkdir -p "$cache/sources"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# shellcheck source=scripts/windows/deps.sh
source "$root/scripts/windows/deps.sh"

# The source packages come from the mirror the machine already uses for its binary packages.
ensure_deb_src() {
    if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        return
    fi
    local list=/etc/apt/sources.list.d/velmoria-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list.new"
    elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        list=/etc/apt/sources.list.d/velmoria-deb-src.list
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$list.new"
    else
        echo "windows.sh: no Debian mirror is configured in /etc/apt" >&2
        exit 1
    fi
    mv "$list.new" "$list"
    echo "windows.sh: added $list"
    apt-get update -q >/dev/null
}
if [ "$(id -u)" -eq 0 ]; then
    ensure_deb_src
fi

packages=(qt6-base openssl sqlite3 qrencode zlib libxlsxwriter)
# The .dsc names carry the versions apt would fetch now.
dscs=$(for p in "${packages[@]}"; do
    apt-get source --print-uris "$p" | awk '$2 ~ /\.dsc$/ {print $2; exit}'
done)
if [ "$(echo "$dscs" | grep -c .)" -ne ${#packages[@]} ]; then
    echo "windows.sh: apt knows no source package of one of ${packages[*]} (no deb-src entry?)" >&2
    exit 1
fi
key=$({
    echo "$dscs"
    cat "$toolchain" "$root/scripts/windows/deps.sh"
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
        qt6-base-dev-tools nlohmann-json3-dev libboost-dev
} | sha256sum | cut -c1-16)
prefix="$cache/prefix-$key"

build_prefix() {
    local work="$cache/work-$key"
    # What an interrupted build left behind.
    rm -rf "$prefix" "$cache"/work-*
    mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include"
    (cd "$cache/sources" && for p in "${packages[@]}"; do
        apt-get source --download-only "$p" >/dev/null 2>"$work/download-$p.log" || true
    done)
    local dsc name
    for dsc in $dscs; do
        [ -f "$cache/sources/$dsc" ] || { echo "windows.sh: could not fetch $dsc" >&2; exit 1; }
        name=${dsc%%_*}
        # apt has checked every file against the signed index; dpkg-source has no keyring.
        if ! dpkg-source --no-check -x "$cache/sources/$dsc" "$work/$name" >"$work/unpack-$name.log" 2>&1; then
            # Debian ships no packaging tarball of qrencode on the mirror: the .orig one is the
            # whole source.
            local orig
            orig=$(ls "$cache/sources/${dsc%%-*}".orig.tar.* | head -n 1)
            rm -rf "${work:?}/$name" && mkdir -p "$work/$name"
            tar -xf "$orig" -C "$work/$name" --strip-components=1
        fi
    done
    step "sources unpacked"
    # The headers-only libraries come from the build machine's -dev packages.
    cp -r /usr/include/nlohmann "$prefix/include/"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    ln -s /usr/include/boost "$prefix/include/boost"

    # Qt takes the longest: it starts first and the rest build beside it.
    local qt_log="$work/qtbase.log"
    (build_qtbase "$work/qt6-base" "$work/build-qtbase" "$prefix" "$jobs" >"$qt_log" 2>&1) &
    local qt=$!
    local small_jobs=$(((jobs + 3) / 4))
    local dep
    for dep in openssl:openssl sqlite:sqlite3 qrencode:qrencode zlib:zlib xlsxwriter:libxlsxwriter; do
        if ! (build_"${dep%%:*}" "$work/${dep#*:}" "$work/build-${dep%%:*}" "$prefix" \
            "$small_jobs" >"$work/${dep%%:*}.log" 2>&1); then
            tail -n 40 "$work/${dep%%:*}.log"
            kill "$qt" 2>/dev/null || true
            echo "windows.sh: building ${dep%%:*} failed (log: $work/${dep%%:*}.log)" >&2
            exit 1
        fi
        step "${dep%%:*} built"
    done
    if ! wait "$qt"; then
        tail -n 40 "$qt_log"
        echo "windows.sh: building qtbase failed (log: $qt_log)" >&2
        exit 1
    fi
    step "qtbase built"
    echo "$dscs" >"$prefix/.complete"
    rm -rf "$work"
    # Older prefixes of other keys are not used again.
    find "$cache" -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key" -exec rm -rf {} +
}

# One build of the prefix at a time on the machine; the others wait and reuse it.
exec 9>"$cache/lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    step "reusing the prefix $prefix"
else
    echo "windows.sh: building the prefix $prefix with $jobs jobs"
    build_prefix
fi
flock -u 9

# The program.
build=build-windows
mkdir -p "$build"
# A build folder made with another prefix has the old one's paths in its cache.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "VELMORIA_WINDOWS_PREFIX:UNINITIALIZED=$prefix" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVELMORIA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DVELMORIA_LINKER= \
    -DVELMORIA_BUILD_TESTS=OFF -DVELMORIA_BUILD_BENCH=OFF >"$build/configure.log" ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target velmoria --parallel "$jobs"
step "program built"

bash scripts/windows/package.sh "$build" "$prefix"
step "packages made"
