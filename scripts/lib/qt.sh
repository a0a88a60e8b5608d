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
#   qt_reproducible DIR [LDFLAGS]
#                             exports the flags that keep DIR, where it is built, out of the
#                             binaries, the linker's flags given, and SOURCE_DATE_EPOCH: the
#                             builds of two machines, in any folders, give the same bytes
#   qt_made TEXT              says that qt_prefix is made, and how (TEXT), last of all
#   qt_for SYSTEM CACHE COMPILER CONFIGURE...
#                             qt_cached for the configure line and the compiler: where that Qt
#                             is made, says so, prints qt_prefix on fd 3 and exits; otherwise
#                             says that it builds it
#   qt_build WORK [LDFLAGS] -- CONFIGURE...
#                             unpacks the source in a scratch folder made from mktemp's template
#                             WORK (removed at the exit), builds Qt there, qt_reproducible with
#                             LDFLAGS, configured with CONFIGURE, and installs it in qt_prefix
#   qt_built SYSTEM TEXT      qt_made TEXT, how long the build took, and qt_prefix on fd 3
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
# shellcheck disable=SC2054 # the commas are the flags' own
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

# The compiler's paths of DIR become those of a fixed folder, and the linker's flags keep
# its own times out (a PE linker's in the DLLs' headers); the rest of the build goes by
# SOURCE_DATE_EPOCH.
qt_reproducible() {
    export CFLAGS="-ffile-prefix-map=$1=/usr/src/qt6-base" CXXFLAGS="-ffile-prefix-map=$1=/usr/src/qt6-base"
    [ -z "${2:-}" ] || export LDFLAGS="$2"
    export SOURCE_DATE_EPOCH=$qt_epoch
}

qt_made() {
    printf '%s: %s\n' "$(date -u +%FT%TZ)" "$*" >"$qt_prefix/.rilvo-qt-made"
}

qt_jobs=${RILVO_QT_JOBS:-${JOBS:-$(nproc)}}

qt_for() {
    local system=$1 cache=$2 compiler=$3
    shift 3
    # One build at a time: another run that wants the same Qt waits for it.
    if qt_cached "$cache" "$*" "$compiler"; then
        echo "Qt for $system: $qt_prefix (built $(cat "$qt_prefix/.rilvo-qt-made"))"
        echo "$qt_prefix" >&3
        exit 0
    fi
    qt_started=$SECONDS
    echo "== Building Qt $qt_version for $system with $compiler, $qt_jobs jobs, into $qt_prefix"
}

qt_build() {
    local ldflags=
    qt_work=$(mktemp -d "$1")
    shift
    if [ "$1" != -- ]; then
        ldflags=$1
        shift
    fi
    shift
    trap 'rm -rf "$qt_work"' EXIT
    qt_unpack "$qt_work"
    qt_reproducible "$qt_work" "$ldflags"
    rm -rf "$qt_prefix"
    mkdir -p "$qt_work/build"
    (cd "$qt_work/build" && "$qt_work/src/configure" -prefix "$qt_prefix" "$@" \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake")
    cmake --build "$qt_work/build" --parallel "$qt_jobs"
    cmake --install "$qt_work/build" >/dev/null
}

qt_built() {
    qt_made "$2"
    echo "-- Building Qt for $1 took $((SECONDS - qt_started)) s ($(du -sh "$qt_prefix" | cut -f1) installed)"
    echo "$qt_prefix" >&3
}
