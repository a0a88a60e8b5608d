#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One source gives one package: the tree is copied to another folder, built there later, as
# the README builds it (the build folder at the same place in the tree), and packed from
# another working folder; the two .debs must be the same, byte for byte. SOURCE_DATE_EPOCH
# is left unset, as a packager may leave it.
#   reproducible_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset SOURCE_DATE_EPOCH

pack() { (cd "$2" && cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2/cpack.log" 2>&1) ||
    { cat "$2/cpack.log"; fail "cpack in $2"; }; }
mkdir -p "$work/first"
pack "$build" "$work/first"

# Everything but the build folders, the history included, since it gives the package's time.
mkdir -p "$work/elsewhere/copy"
tar -C "$source_dir" --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$work/elsewhere/copy" -xf -
inside=$(realpath --relative-to="$source_dir" "$build")
[[ "$inside" != ..* ]] || inside=build
other="$work/elsewhere/copy/$inside"
# The same compiler and flags, which the debug information records and the build ID sums.
same=()
for setting in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS \
    CMAKE_COMPILE_WARNING_AS_ERROR RILVO_X11; do
    same+=("-D$setting=$(sed -n "s/^$setting:[A-Z]*=//p" "$build/CMakeCache.txt")")
done
cmake -S "$work/elsewhere/copy" -B "$other" "${same[@]}" -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=ON \
    >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "configure"; }
cmake --build "$other" -j"${JOBS:-$(nproc)}" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "build"; }
mkdir -p "$work/second/deeper"
pack "$other" "$work/second/deeper"

# Which objects of the two builds differ, and how: diffoscope where it is installed, else
# the count of bytes and the sections that differ; and the headers that changed on the
# machine after the first build compiled the object (a package upgraded in between).
differing_objects() {
    local object a b header changed
    while read -r object; do
        a="$build/$object" b="$other/$object"
        [ -f "$a" ] && ! cmp -s "$a" "$b" || continue
        echo "== $object differs"
        if command -v diffoscope >/dev/null; then
            diffoscope "$a" "$b" | head -n 40 || true
        else
            echo "$(cmp -l "$a" "$b" | wc -l) bytes differ; sections of differing size:"
            diff <(readelf -SW "$a" | awk '/^ *\[/ { print $2, $6 }') \
                <(readelf -SW "$b" | awk '/^ *\[/ { print $2, $6 }') || true
        fi
        # The change time: a package keeps its files' own times, but not when it installs them.
        changed=()
        for header in $(sed 's/\\$//; s/^[^:]*://' "$a.d" 2>/dev/null); do
            [ ! -e "$header" ] || [ "$(stat -c %Z "$header")" -le "$(stat -c %Y "$a")" ] || changed+=("$header")
        done
        [ ${#changed[@]} -eq 0 ] || echo "${#changed[@]} of its headers changed on this machine after the first" \
            "build compiled it, such as ${changed[0]} at $(stat -c %z "${changed[0]}"), of the packages:" \
            "$(dpkg -S "${changed[@]}" 2>/dev/null | cut -d: -f1 | sort -u | tr '\n' ' ')"
    done < <(cd "$other" && find . -name '*.o' -not -path './tests/*' | sed 's|^\./||' | sort)
}

first=$(ls "$work"/first/rilvo_*.deb)
second=$(ls "$work"/second/deeper/rilvo_*.deb)
if ! cmp "$first" "$second"; then
    mkdir -p "$work/a" "$work/b"
    (cd "$work/a" && ar x "$first" && tar xzf data.tar.gz && tar xzf control.tar.gz)
    (cd "$work/b" && ar x "$second" && tar xzf data.tar.gz && tar xzf control.tar.gz)
    diff -r "$work/a" "$work/b" || true
    ar tv "$first"
    ar tv "$second"
    differing_objects
    fail "two builds of one source give two packages"
fi
echo "the same package twice: $(sha256sum <"$first" | cut -c1-16), $(stat -c %s "$first") bytes"
