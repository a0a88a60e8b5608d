# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files: strips the game as Debian's own packages are stripped.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_RILVO_GAMESDIR}/rilvo")
if(NOT binaries)
    message(FATAL_ERROR "no staged binary to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(binary ${binaries})
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${binary}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "strip failed on ${binary}")
    endif()
endforeach()
