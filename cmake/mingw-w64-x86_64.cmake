# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, POSIX thread model (std::thread and
# std::mutex need it). The dependencies are looked up only in the prefix that scripts/windows.sh
# builds: VELMORIA_WINDOWS_PREFIX, from the cache or the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELMORIA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMORIA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORIA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORIA_MINGW}-windres)
set(CMAKE_AR ${VELMORIA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMORIA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${VELMORIA_MINGW}-strip CACHE FILEPATH "")

if(NOT VELMORIA_WINDOWS_PREFIX AND DEFINED ENV{VELMORIA_WINDOWS_PREFIX})
    set(VELMORIA_WINDOWS_PREFIX $ENV{VELMORIA_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORIA_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH ${VELMORIA_WINDOWS_PREFIX} /usr/${VELMORIA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files only, never the build machine's.
if(VELMORIA_WINDOWS_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} ${VELMORIA_WINDOWS_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# The prefix holds OpenSSL's static libraries only.
set(OPENSSL_USE_STATIC_LIBS TRUE)
