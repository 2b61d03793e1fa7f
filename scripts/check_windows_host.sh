#!/usr/bin/env bash
# Builds the Windows host helpers and the resource script with the MinGW-w64 cross tools and
# links them into a small Windows program, so they are known to build without a Windows machine.
# The Qt side of the host (the title-bar glue and the Windows branch of main) is compiled to
# objects against the machine's Qt headers. A quick check for every build: the whole program is
# linked against a Windows Qt by scripts/windows.sh.
# Arguments: the resource script the build generated and the version it must carry.
# Exit 0: built; 77: skipped because the cross tools are missing; anything else: a failure.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD/src/runner/velmoria.rc VERSION" >&2
    exit 2
fi
rc="$1"
version="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
for tool in "$cxx" "$windres"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian: g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)"
        exit 77
    fi
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
windows="$root/src/runner/windows"

"$cxx" -std=c++20 -Wall -Wextra -Werror -I"$root/src/runner" -c "$windows/win32_host.cpp" \
    -o "$out/win32_host.o"
"$windres" -I "$windows" "$rc" -O coff -o "$out/velmoria_res.o"

# A GUI program that uses every helper, linked with the resources.
cat >"$out/driver.cpp" <<'CPP'
#include <windows.h>
#include "windows/win32_host.h"
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    velmoria::win32::attachConsoleWhenDebugged();
    velmoria::win32::ComApartment com;
    velmoria::win32::applyTitleBarTheme(nullptr);
    return velmoria::win32::isColorizationChange(0) ? 1 : 0;
}
CPP
"$cxx" -std=c++20 -municode -mwindows -I"$root/src/runner" "$out/driver.cpp" "$out/win32_host.o" \
    "$out/velmoria_res.o" -lole32 -ldwmapi -ladvapi32 -o "$out/velmoria_check.exe"

# The version block, the icon group and the manifest must be in the program.
for text in quilora velmoria velmoria.exe "$version"; do
    if ! strings -el "$out/velmoria_check.exe" | grep -qxF "$text"; then
        echo "FAILED: the version block lacks \"$text\""
        exit 1
    fi
done
for text in asInvoker PerMonitorV2 '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'; do
    if ! grep -qF "$text" "$out/velmoria_check.exe"; then
        echo "FAILED: the manifest lacks \"$text\""
        exit 1
    fi
done
# The Qt side, with the platform defines of a Windows Qt program. Qt's headers are system headers
# there, as in any Qt build, so their own warnings do not count as ours.
qt="$(pkg-config --variable=includedir Qt6Core 2>/dev/null || true)"
if [ -z "$qt" ] || [ ! -f "$qt/QtWidgets/QApplication" ]; then
    echo "FAILED: Qt 6 headers not found (Debian: qt6-base-dev)"
    exit 1
fi
qt_flags=(-DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -isystem "$qt")
for module in QtCore QtGui QtWidgets; do qt_flags+=(-isystem "$qt/$module"); done
for source in "$windows/win32_qt_glue.cpp" "$root/src/runner/main.cpp"; do
    "$cxx" -std=c++20 -Wall -Wextra -Werror "${qt_flags[@]}" -I"$root/src/runner" -I"$root/src" \
        -c "$source" -o "$out/$(basename "$source" .cpp).o"
done
# Every host helper that main and the glue call must be defined by the host files.
nm="${cxx%g++}nm"
defined="$("$nm" -C --defined-only "$out/win32_host.o" "$out/win32_qt_glue.o" | grep -o 'velmoria::win32::.*' | sort -u)"
needed="$("$nm" -C --undefined-only "$out/win32_qt_glue.o" "$out/main.o" |
    grep -o 'velmoria::win32::.*' | sort -u)"
missing="$(comm -23 <(echo "$needed") <(echo "$defined"))"
if [ -n "$missing" ]; then
    echo "FAILED: the Qt side calls host helpers that are not defined: $missing"
    exit 1
fi

echo "Windows host helpers, Qt glue and resources build with $("$cxx" -dumpversion)"
