# How each dependency of the Windows program is cross-built from its Debian source package into
# the prefix. Sourced by scripts/windows.sh; the prefix's key includes this file, so a change here
# builds the prefix anew. Each function takes the unpacked source, a build folder, the prefix and
# the number of jobs.

mingw=x86_64-w64-mingw32
mingw_cc=$mingw-gcc-posix
mingw_cxx=$mingw-g++-posix
dep_cflags="-O2"

# Qt: shared, release, the modules the program and its tests use, the windows platform plugin and
# Qt's bundled libraries; moc, rcc and uic come from the build machine's Qt of the same version.
build_qtbase() {
    local src=$1 build=$2 prefix=$3 jobs=$4
    cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELMORIA_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DQT_GENERATE_SBOM=OFF -DCMAKE_C_FLAGS="$dep_cflags" -DCMAKE_CXX_FLAGS="$dep_cflags" \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_xml=OFF -DFEATURE_openssl=OFF -DFEATURE_icu=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
}

# OpenSSL: static libraries and headers only.
build_openssl() {
    local src=$1 build=$2 prefix=$3 jobs=$4
    mkdir -p "$build"
    (cd "$build" &&
        "$src/Configure" mingw64 no-shared no-tests no-module \
            --cross-compile-prefix=$mingw- CC=gcc-posix --prefix="$prefix" --libdir=lib \
            --openssldir="$prefix/ssl" $dep_cflags >configure.log &&
        make -j"$jobs" build_libs >build.log && make install_dev >install.log)
}

# SQLite: the amalgamation is generated natively (the cross configure hands Unix settings to the
# Windows compile) and compiled with Debian's options.
build_sqlite() {
    local src=$1 build=$2 prefix=$3 jobs=$4
    mkdir -p "$build"
    (cd "$build" && "$src/configure" >configure.log && make -j"$jobs" sqlite3.c sqlite3.h >build.log)
    local flags
    flags=$(sed -n '/^export CFLAGS += /,/[^\\]$/p' "$src/debian/rules" |
        sed 's/^export CFLAGS += //; s/\\$//' | tr '\n' ' ')
    # shellcheck disable=SC2086
    $mingw_cc $flags -c "$build/sqlite3.c" -o "$build/sqlite3.o"
    mkdir -p "$prefix/lib" "$prefix/include"
    rm -f "$prefix/lib/libsqlite3.a"
    $mingw-gcc-ar-posix rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# A CMake project of a dependency, static, with the same toolchain.
build_cmake_static() {
    local src=$1 build=$2 prefix=$3 jobs=$4
    shift 4
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DVELMORIA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$dep_cflags" \
        "$@" >"$build.configure.log"
    cmake --build "$build" --parallel "$jobs" >"$build.build.log"
    cmake --install "$build" >"$build.install.log"
}

# libqrencode: the library only.
build_qrencode() {
    build_cmake_static "$@" -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON
}

# zlib and minizip (Debian builds minizip from zlib's source too), static, for libxlsxwriter.
build_zlib() {
    local src=$1 build=$2 prefix=$3 jobs=$4
    # Debian's tarball has no win32 makefile: the library is its C files in the top folder.
    rm -rf "$build" && mkdir -p "$build" && cp -a "$src/." "$build/"
    local objs=() f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        $mingw_cc $dep_cflags -c "$build/$f.c" -o "$build/$f.o"
        objs+=("$build/$f.o")
    done
    rm -f "$build/libz.a"
    $mingw-gcc-ar-posix rcs "$build/libz.a" "${objs[@]}"
    mkdir -p "$prefix/lib" "$prefix/include/minizip" "$prefix/lib/pkgconfig"
    cp "$build/libz.a" "$prefix/lib/"
    cp "$build/zlib.h" "$build/zconf.h" "$prefix/include/"
    local version
    version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$build/zlib.h")
    printf 'prefix=%s\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$prefix" "$version" >"$prefix/lib/pkgconfig/zlib.pc"
    local mz="$build/contrib/minizip"
    objs=()
    for f in ioapi zip unzip iowin32; do
        $mingw_cc $dep_cflags -I"$prefix/include" -c "$mz/$f.c" -o "$mz/$f.o"
        objs+=("$mz/$f.o")
    done
    rm -f "$prefix/lib/libminizip.a"
    $mingw-gcc-ar-posix rcs "$prefix/lib/libminizip.a" "${objs[@]}"
    cp "$mz/ioapi.h" "$mz/zip.h" "$mz/unzip.h" "$mz/iowin32.h" "$prefix/include/minizip/"
    printf 'prefix=%s\nName: minizip\nDescription: zip file library\nVersion: %s\nRequires.private: zlib\nLibs: -L${prefix}/lib -lminizip\nLibs.private: -lz\nCflags: -I${prefix}/include/minizip\n' \
        "$prefix" "$version" >"$prefix/lib/pkgconfig/minizip.pc"
}

# libxlsxwriter with the zlib and minizip above, as Debian configures it except that MD5 comes
# from its own copy instead of OpenSSL's libcrypto.
build_xlsxwriter() {
    local prefix=$3
    build_cmake_static "$@" -DUSE_SYSTEM_MINIZIP=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DZLIB_ROOT="$prefix" -DMINIZIP_ROOT="$prefix"
    # Static: whoever links xlsxwriter also links what it needs.
    sed -i 's/-lxlsxwriter.*/-lxlsxwriter -lminizip -lz/' "$prefix/lib/pkgconfig/xlsxwriter.pc"
}
