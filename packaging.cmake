# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the installed files, made by CPack.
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
