#!/usr/bin/env bash
# Runs a command on an X server of its own: an Xvfb with one screen of the given size and a window
# manager (openbox) on it, the program's display scale set to the given factor.
#   on-x-server.sh WIDTHxHEIGHT SCALE COMMAND [ARGUMENT...]
# Exits 77 (a skip, to ctest) where Xvfb or openbox is missing or does not start.
set -u
size=$1
scale=$2
shift 2

for tool in Xvfb openbox xdotool; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d)
server=""
manager=""
finish() {
    [ -n "$manager" ] && kill "$manager" 2> /dev/null
    [ -n "$server" ] && kill "$server" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5> "$work/display" > /dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable > /dev/null 2>&1 &
manager=$!
# The window manager is there once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" || { echo "SKIP: openbox did not start"; exit 77; }

export QT_QPA_PLATFORM=xcb
export QT_SCALE_FACTOR="$scale"
"$@"
