# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Rilvo like any desktop game: the binary where Debian puts games, a desktop
# entry, the icon in the hicolor theme, the AppStream metainfo, manual pages, the copyright
# and the changelog; and a Debian package made by CPack.
set(RILVO_MAINTAINER "Rilvo developers <rilvo@example.org>" CACHE STRING
    "Who answers for the package: its Maintainer, the copyright contact and the changelog")
set(RILVO_GAMESDIR games CACHE STRING "Where under the prefix the game binary goes")

add_subdirectory(tools)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_files ${icon_dir}/scalable/apps/org.rilvo.rilvo.svg)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/org.rilvo.rilvo.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND makeicons ${icon_dir}
    DEPENDS makeicons
    COMMENT "Drawing the application icon")

# Debian wants manual pages and changelogs compressed, reproducibly (no name, no time stamp).
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(data/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(data/changelog ${doc_dir}/changelog @ONLY)
set(gzipped)
foreach(pair "changelog:${doc_dir}/changelog" "rilvo.6:${PROJECT_SOURCE_DIR}/data/man/rilvo.6"
             "ru/rilvo.6:${PROJECT_SOURCE_DIR}/data/man/rilvo.ru.6")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    set(out ${doc_dir}/gz/${name}.gz)
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND gzip -9 -n -c ${source} > ${out}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND gzipped ${out})
endforeach()
add_custom_target(package_data ALL DEPENDS ${icon_files} ${gzipped})

configure_file(data/org.rilvo.rilvo.metainfo.xml.in ${PROJECT_BINARY_DIR}/org.rilvo.rilvo.metainfo.xml @ONLY)

# Folders as Debian wants them (0755) whatever the umask of whoever packs: a user's login on
# Debian may have 0002.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
install(TARGETS rilvo RUNTIME DESTINATION ${RILVO_GAMESDIR})
install(FILES data/org.rilvo.rilvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/org.rilvo.rilvo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(icon ${icon_files})
    file(RELATIVE_PATH relative ${icon_dir} ${icon})
    get_filename_component(relative ${relative} DIRECTORY)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${relative})
endforeach()
install(FILES ${doc_dir}/gz/rilvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${doc_dir}/gz/ru/rilvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
install(FILES ${doc_dir}/copyright ${doc_dir}/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rilvo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rilvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Rilvo developers")
set(CPACK_PACKAGE_CONTACT "${RILVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: lay conduits from the tap to the tank against the clock")
# CPack puts the summary in front and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The game offers one conduit piece at a time, chosen at random among two
straights and four corners. Drag it onto the 8 by 8 field and lead the water
from the tap to the tank before the two minutes on the clock are up. Each won
level ticks faster. A game in progress can be saved and loaded again.
.
The game's texts are in Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6, which dpkg-shlibdeps finds; Qt's own texts
# in Russian (the file dialogs) come with the translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian strips: no symbols, and no .comment or .note sections.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/tools/strip-staged.cmake)
set(CPACK_RILVO_GAMESDIR ${RILVO_GAMESDIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/tools/package-time.cmake)
set(CPACK_RILVO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
