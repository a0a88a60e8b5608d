# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# s390x, big-endian, with Debian's cross compiler, run under qemu-user; no Qt.
set(rilvo_triplet s390x-linux-gnu)
set(rilvo_processor s390x)
# Without Qt, the cross compiler's loader and C library serve.
set(rilvo_emulator qemu-s390x -L /usr/s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
