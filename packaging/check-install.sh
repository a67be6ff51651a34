#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there as a desktop would read it:
# the file list against the expected one, the desktop entry, the AppStream metainfo, the MIME type,
# the icon's sizes, and the installed program's --version.
# Usage: check-install.sh BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
build="$1" expected="$2" version="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
diff -u "$expected" <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files differ from $expected (- expected, + installed)"

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --strict "$prefix"/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$prefix"/share/metainfo/*.metainfo.xml ||
    fail "the metainfo has no release $version, the project's version"

# The MIME type reads and maps the room file's extension; the database is built inside the prefix.
update-mime-database "$prefix/share/mime"
grep -qx 'application/x-toval-room:\*\.tovalroom' "$prefix/share/mime/globs" ||
    fail "update-mime-database did not map *.tovalroom to application/x-toval-room"

for png in "$prefix"/share/icons/hicolor/*/apps/*.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    file -b "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not a $size PNG picture"
done

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/toval-engine" --version |
    grep -q "^toval-engine $version" || fail "the installed program does not print its version"
echo "check-install: $(wc -l < "$expected") files installed and valid"
