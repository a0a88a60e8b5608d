# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this: appstream_remarks validate FILE | validate-tree ROOT runs appstreamcli,
# pedantic and offline, and prints every remark it makes, less the one remark that each
# AppStream version makes of this metainfo for a good reason; it fails if there are any, or if
# appstreamcli fails.
#   AppStream 1.0 warns that no homepage is named (url-homepage-missing): Rilvo has none to
#   name. The warning fails the validation, so it is lowered to a note, and that one is let be.
#   AppStream 0.16 (Debian 12) does not know the developer element, which 1.0 asks for in
#   place of developer_name, and notes it as an unknown tag.
appstream_major=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9][0-9]*\)\..*/\1/p')
appstream_remarks() {
    local command=$1 path=$2 out code=0
    local options=(--pedantic --no-net) known
    if [ "${appstream_major:-0}" -ge 1 ]; then
        options+=(--override=url-homepage-missing=info)
        known='^ *I: org\.rilvo\.rilvo:~: url-homepage-missing$'
    else
        known='^ *I: org\.rilvo\.rilvo:[0-9]+: unknown-tag developer$'
    fi
    out=$(appstreamcli "$command" "${options[@]}" "$path" 2>&1) || code=$?
    # What is left but blank lines, the one line of success (which starts with a check mark,
    # or a "?" where the locale has no UTF-8, and counts that note) and, for a tree, the name
    # of the one file.
    out=$(grep -Ev "$known|Validation was successful(\.|: infos: 1)$|^org\.rilvo\.rilvo\.metainfo\.xml$|^$" <<<"$out") ||
        true
    if [ "$code" != 0 ] || [ -n "$out" ]; then
        echo "appstreamcli $command exited with status $code: $out"
        return 1
    fi
}
