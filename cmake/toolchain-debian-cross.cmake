# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's cross compiler for rilvo_triplet, included by the toolchain file of each
# architecture after it sets rilvo_triplet, rilvo_processor and rilvo_emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${rilvo_processor})
set(CMAKE_C_COMPILER ${rilvo_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${rilvo_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${rilvo_triplet})
# No binfmt here: ctest starts each test program through qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR ${rilvo_emulator})
set(CMAKE_FIND_ROOT_PATH /usr/${rilvo_triplet} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
