#!/usr/bin/env bash
# Makes the Windows packages from a built program: the portable folder and its zip, and the
# per-user MSI, in BUILD/package/. Every DLL that the program and its plugins import is either in
# the folder or part of Windows; everything is stripped.
# Arguments: the build folder and the dependency prefix.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD PREFIX" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=$(cd "$1" && pwd)
prefix=$2
mingw=x86_64-w64-mingw32
version=$(sed -n 's/^project(velmoria VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=velmoria-$version-win64
out="$build/package"
folder="$out/$name"
rm -rf "$out"
mkdir -p "$folder/platforms" "$folder/translations"

cp "$build/src/runner/velmoria.exe" "$folder/"
for module in Core Gui Widgets Network Concurrent; do
    cp "$prefix/bin/Qt6$module.dll" "$folder/"
done
cp "$prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
# The compiler's runtime (POSIX threads).
runtime=$(dirname "$($mingw-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$runtime/$dll" "$folder/"
done
cp /usr/$mingw/lib/libwinpthread-1.dll "$folder/"
# Qt's own texts (its dialogs and shortcuts) in the program's languages.
for language in he en ru; do
    cp "/usr/share/qt6/translations/qtbase_$language.qm" "$folder/translations/"
done
# Qt finds its plugins beside the program; qt.conf points it at the translations.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$folder/qt.conf"
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec $mingw-strip --strip-unneeded {} +

# Every import is shipped or is part of Windows.
system_dlls=" advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d11 d3d12 d3d9 dwmapi dwrite dxgi
 gdi32 imm32 iphlpapi kernel32 mpr msvcrt ncrypt netapi32 ntdll ole32 oleaut32 secur32 setupapi
 shcore shell32 shlwapi user32 userenv uxtheme version winhttp winmm winspool.drv ws2_32 wtsapi32
 dnsapi "
system_dlls=$(echo $system_dlls)
system_dlls=" $system_dlls "
missing=()
while IFS= read -r binary; do
    while IFS= read -r dll; do
        lower=${dll,,}
        if [ -f "$folder/$dll" ] || [[ $system_dlls == *" ${lower%.dll} "* ]] ||
            [[ $lower == api-ms-win-* ]]; then
            continue
        fi
        missing+=("${binary#"$folder"/} needs $dll")
    done < <($mingw-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \))
if [ ${#missing[@]} -ne 0 ]; then
    printf 'package.sh: %s\n' "${missing[@]}" >&2
    exit 1
fi

(cd "$out" && zip -q -r -9 "$name.zip" "$name")

# The installer: per user, no administrator, under %LOCALAPPDATA%\Programs\velmoria.
bash "$root/scripts/windows/make_msi.sh" "$folder" "$version" "$out/$name.msi"
ls -l "$out/$name.msi" "$out/$name.zip" | awk '{print "package.sh: " $9 " " $5 " bytes"}'
