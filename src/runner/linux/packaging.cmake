# The Debian package. `cpack --config CPackConfig.cmake` in the build folder (scripts/package.sh
# does it) makes velmoria_<version>_amd64.deb from the install rules: the program, its desktop
# entry and icons, the software-centre description, the manual page and the documents Debian
# asks for. The user's diary lives in their own data folder and is never part of the package.

set(VELMORIA_SCREENSHOT_URL "https://quilora.example/velmoria/screenshots"
    CACHE STRING "Web folder where the screenshots drawn by scripts/package.sh are published")
set(VELMORIA_PACKAGE_MAINTAINER "QUILORA <velmoria@quilora.example>"
    CACHE STRING "Maintainer of the Debian package: name and e-mail address")

# The release date is the date of the commit built, so one source gives one package.
execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%cs%n%cD
                OUTPUT_VARIABLE commit_dates OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE git_result ERROR_QUIET)
if(git_result EQUAL 0 AND commit_dates MATCHES "^([0-9-]+)\n(.+)$")
    set(VELMORIA_RELEASE_DATE "${CMAKE_MATCH_1}")
    set(release_time "${CMAKE_MATCH_2}")
else()
    string(TIMESTAMP VELMORIA_RELEASE_DATE "%Y-%m-%d" UTC)
    string(TIMESTAMP release_time "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

set(linux_source "${CMAKE_CURRENT_SOURCE_DIR}/linux")
set(linux_build "${CMAKE_CURRENT_BINARY_DIR}/linux")
set(VELMORIA_METAINFO "${linux_build}/com.quilora.velmoria.metainfo.xml")
configure_file("${linux_source}/com.quilora.velmoria.metainfo.xml.in" "${VELMORIA_METAINFO}"
               @ONLY)

# Debian's documents for the package: the copyright of the program and of the fonts compiled
# into it, and a changelog.
file(READ "${PROJECT_SOURCE_DIR}/assets/fonts/DejaVu-copyright.txt" dejavu_copyright)
file(READ "${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-copyright.txt" icons_copyright)
file(WRITE "${linux_build}/copyright"
     "QUILORA Sleep Diary (velmoria)\n\nCopyright QUILORA. All rights reserved.\n\n"
     "The program carries the DejaVu Sans fonts and the Material Icons font inside it.\n"
     "Their copyright and licences follow.\n\n"
     "----------------------------------------------------------------------\n"
     "${dejavu_copyright}\n"
     "----------------------------------------------------------------------\n"
     "${icons_copyright}")
file(WRITE "${linux_build}/changelog"
     "velmoria (${PROJECT_VERSION}) stable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${VELMORIA_PACKAGE_MAINTAINER}  ${release_time}\n")
configure_file("${linux_source}/velmoria.1" "${linux_build}/velmoria.1" COPYONLY)
foreach(document changelog velmoria.1)
    execute_process(COMMAND gzip -9nf "${linux_build}/${document}" RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${linux_build}/${document}")
    endif()
endforeach()

install(FILES "${VELMORIA_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${linux_build}/velmoria.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${linux_build}/copyright" "${linux_build}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmoria)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmoria)
set(CPACK_PACKAGE_VENDOR QUILORA)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VELMORIA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries come from dpkg-shlibdeps. The fonts are compiled into the program, so no fonts
# package is needed; Qt's own translations give the date picker and the standard buttons their
# Hebrew and Russian texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "sleep diary for insomnia therapy (CBT-I)
A desktop sleep diary for people in cognitive behavioural therapy for
insomnia and for their therapists. Each day the user answers ten short
questions in a chat-like conversation; the program works out time in bed,
total sleep and sleep efficiency, shows the nights as cards, a month
calendar and charts, writes a PDF report for the therapist, and moves
records to and from the companion phone app by backup file or by an
encrypted transfer over the local network. Hebrew, English and Russian.

The diary lives in each user's data folder
(~/.local/share/quilora/velmoria/), not in the package: installing,
upgrading or removing the package never touches it.")

include(CPack)
