# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this: copy_tree SOURCE DEST copies the files of the source tree, without what the
# builds leave in it. In a git checkout these are the files that git tracks and the new ones
# that it does not ignore; in a tree without git (unpacked from a source package) every file
# but those that .gitignore names.
in_git_checkout() {
    local top
    top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) && [ "$top" = "$(cd "$1" && pwd -P)" ]
}

copy_tree() {
    local source=$1 dest=$2 line
    mkdir -p "$dest"
    if in_git_checkout "$source"; then
        # Files deleted but not yet committed are left out.
        git -C "$source" ls-files -z -co --exclude-standard |
            (cd "$source" && while IFS= read -r -d '' file; do
                if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
            done) |
            tar -C "$source" --null --no-recursion -T - -cf - | tar -C "$dest" -xf -
        return
    fi
    # .gitignore names only paths from the top ("/build-*/"), which tar matches as ./build-*.
    local excludes=(--exclude=./.git)
    while read -r line; do
        line=${line%%#*}
        line=${line%/}
        [ -n "$line" ] || continue
        [[ "$line" == /* ]] || { echo "copy_tree: .gitignore pattern not from the top: $line" >&2; return 1; }
        excludes+=("--exclude=.$line")
    done <"$source/.gitignore"
    tar -C "$source" --anchored --wildcards "${excludes[@]}" -cf - . | tar -C "$dest" -xf -
}
