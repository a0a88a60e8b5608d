# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows on x86-64 with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the POSIX thread
# model, which std::thread and Qt need. Tests run under wine, through scripts/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RILVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RILVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RILVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RILVO_MINGW_TRIPLET}-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
# The MinGW headers and libraries, and what the build is told of (Qt for Windows, by
# CMAKE_PREFIX_PATH); never this machine's own Linux libraries.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${RILVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The test programs are listed when the tests run, under wine, not while they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
