# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this, after lib.sh: Qt for another system built from the release's own qt6-base
# source, kept in CACHE/qt/VERSION-KEY and made the same, byte for byte, on every machine.
#   qt_source                 sets qt_version to the version of the qt6-base source (taking
#                             deb-src on where it is off); fails unless the host's Qt tools,
#                             which the build runs, are of that version
#   qt_cached CACHE PARTS...  sets qt_prefix to the folder of the Qt that the source and the
#                             PARTS (the configure line, the compiler...) make, and holds its
#                             lock (one build at a time); true when it is made already
#   qt_unpack DIR             the source, unpacked in DIR/src; sets qt_epoch to the time of its
#                             newest changelog entry
#   qt_reproducible DIR       exports the flags that keep DIR, where it is built, out of the
#                             binaries, and SOURCE_DATE_EPOCH: the builds of two machines, in
#                             any folders, give the same bytes
#   qt_made TEXT              says that qt_prefix is made, and how (TEXT), last of all
# shellcheck shell=bash disable=SC2034 # what it sets is for the scripts that source it

qt_source() {
    # The source comes from the release's own archive, beside its binary packages.
    if ! grep -rqs deb-src /etc/apt/sources.list.d/ /etc/apt/sources.list; then
        sed 's/^Types: deb$/Types: deb deb-src/' -i /etc/apt/sources.list.d/debian.sources
        apt-get update -q
    fi
    qt_version=$(apt-get source --print-uris qt6-base |
        awk '$2 ~ /^qt6-base_.*\.dsc$/ { sub(/^qt6-base_/, "", $2); sub(/\.dsc$/, "", $2); print $2 }')
    local host
    host=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    if [ "${host%%+*}" != "${qt_version%%+*}" ]; then
        echo "The host's Qt is $host, the source $qt_version: the tools must be of the Qt built" >&2
        return 1
    fi
}

# What keeps the build's folder out and the time fixed is part of the key, so that a Qt
# built before they were asks for a new one.
qt_reproducible_flags=(-ffile-prefix-map=BUILD=/usr/src/qt6-base -Wl,--no-insert-timestamp SOURCE_DATE_EPOCH)

qt_cached() {
    local cache=$1 key
    shift
    key=$(printf '%s\n' "$qt_version" "$@" "${qt_reproducible_flags[*]}" | sha256sum | cut -c1-12)
    qt_prefix="$cache/qt/$qt_version-$key"
    mkdir -p "$cache/qt"
    exec {qt_lock}>"$cache/qt/.lock"
    flock "$qt_lock"
    [ -e "$qt_prefix/.rilvo-qt-made" ]
}

qt_unpack() {
    (cd "$1" && apt-get source -q --download-only qt6-base && dpkg-source -x qt6-base_*.dsc src >/dev/null)
    qt_epoch=$(dpkg-parsechangelog -l "$1/src/debian/changelog" -S Timestamp)
}

# The compiler's paths of DIR become those of a fixed folder, and the linker stamps no time
# in the DLLs' headers; the rest of the build goes by SOURCE_DATE_EPOCH.
qt_reproducible() {
    export CFLAGS="-ffile-prefix-map=$1=/usr/src/qt6-base" CXXFLAGS="-ffile-prefix-map=$1=/usr/src/qt6-base"
    export LDFLAGS="-Wl,--no-insert-timestamp" SOURCE_DATE_EPOCH=$qt_epoch
}

qt_made() {
    printf '%s: %s\n' "$(date -u +%FT%TZ)" "$*" >"$qt_prefix/.rilvo-qt-made"
}
