# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# arm64 with Debian's cross compiler, run under qemu-user, with Debian's arm64 Qt installed
# beside this machine's through multiarch.
set(rilvo_triplet aarch64-linux-gnu)
set(rilvo_processor aarch64)
# The loader and the C library are the multiarch ones, beside Qt's: mixed with the cross
# compiler's copies, whose Debian revision differs, threads and fork hang.
set(rilvo_emulator qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)

# moc and Qt's other tools are this machine's own, found in its multiarch folder.
execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE rilvo_host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt lies")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${rilvo_host_multiarch}/cmake CACHE PATH "Where the host's Qt keeps its CMake files")
