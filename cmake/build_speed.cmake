# How the tree builds quickly: a faster linker, a compiler cache and precompiled headers.
#
# Most of a file's compile time here is spent parsing Qt, GoogleTest, nlohmann/json and the
# standard library, not our own code. Each family of targets parses them once, into a precompiled
# header, and every file of the family starts from it. A target whose flags match another's
# reuses that one's header instead of building its own (GCC rejects a header built with other
# flags, and -Winvalid-pch with -Werror turns that into a build error, so a mismatch cannot pass
# unnoticed).

# The linker: VELMORIA_LINKER names one for -fuse-ld= (the presets choose mold); when it is not
# installed the compiler's own is used and the build says so.
set(VELMORIA_LINKER "" CACHE STRING "Linker for -fuse-ld= (mold, lld, gold); empty for the default")
if(VELMORIA_LINKER)
    find_program(VELMORIA_LINKER_PROGRAM NAMES ${VELMORIA_LINKER} ld.${VELMORIA_LINKER})
    if(VELMORIA_LINKER_PROGRAM)
        add_link_options(-fuse-ld=${VELMORIA_LINKER})
    else()
        message(WARNING "Linker ${VELMORIA_LINKER} not found; linking with the compiler's default")
    endif()
endif()

# The compiler cache, when ccache is installed. Several build folders and clones on one machine
# share it: paths under the source tree are hashed relative to it, and precompiled headers are
# cached too (ccache needs the sloppiness below for them).
find_program(VELMORIA_CCACHE ccache)
if(VELMORIA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_NOHASHDIR=1
        ${VELMORIA_CCACHE})
endif()

# The test executables' own files: gtest's macros and the JSON literals make them the heaviest
# files to compile, and most of that is optimising and describing code that runs once. They
# compile at -O1 with line tables only (as the sanitizer build does everything); the code under
# test keeps the build type's flags. Set this empty for full debug information in a test. (At -O0
# they would compile faster still, but instrumented by the sanitizers their helpers that make large
# diaries then run several times slower, and the sanitizer suite takes twice as long.)
set(VELMORIA_TEST_COMPILE_OPTIONS "-O1;-g1" CACHE STRING "Extra compile options of the test executables")

option(VELMORIA_PRECOMPILED_HEADERS "Precompile the large third-party headers" ON)

# The standard library and JSON: what nearly every file of the core and above includes.
set(VELMORIA_PCH_CORE
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional> <map> <memory>
    <optional> <set> <span> <string> <string_view> <utility> <vector> <nlohmann/json.hpp>)
# The Qt headers that most screens, painters and their tests include.
set(VELMORIA_PCH_QT
    <QAbstractButton> <QApplication> <QByteArray> <QColor> <QComboBox> <QDate> <QDir> <QEvent>
    <QFile> <QFileInfo> <QFutureWatcher> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
    <QMouseEvent> <QObject> <QPainter> <QPainterPath> <QPixmap> <QPlainTextEdit> <QPointer>
    <QPushButton> <QResizeEvent> <QScrollArea> <QScrollBar> <QSlider> <QString> <QStringList>
    <QTimer> <QVBoxLayout> <QVariantAnimation> <QWidget>)
set(VELMORIA_PCH_GTEST <gtest/gtest.h>)

# velmoria_precompile(TARGET HEADER_LIST...) gives TARGET a precompiled header of the listed
# headers; velmoria_reuse_precompiled(TARGET FROM) lets TARGET start from FROM's.
function(velmoria_precompile target)
    if(VELMORIA_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

function(velmoria_reuse_precompiled target from)
    if(VELMORIA_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
