# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it packs: every time in the package is SOURCE_DATE_EPOCH. Unless the
# builder gives one, it is the time of the last commit, or else that of the changelog's
# newest entry, so that one source always gives the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_RILVO_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        file(STRINGS "${CPACK_RILVO_SOURCE_DIR}/data/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
        # " -- Maintainer <address>  Fri, 18 Dec 2026 12:00:00 +0000": the date after two spaces
        string(REGEX REPLACE "^ -- .*  ([A-Z][a-z][a-z], .*)$" "\\1" when "${trailer}")
        execute_process(COMMAND date -u -d "${when}" +%s
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
        if(failed OR NOT epoch MATCHES "^[0-9]+$")
            message(FATAL_ERROR "no time for the package: no git history, and no date in the changelog")
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
