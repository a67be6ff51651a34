#!/usr/bin/env bash
# Takes the README's pictures of the windows: starts the program on a virtual screen, takes the
# settings window, presses "Run" and takes the main window, then walks by mouse and takes the tile
# under the pointer outlined; then opens a room whose Char grid does not fit and takes its marked line
# with the tooltip, and the open Room menu; then a room larger than the stage, its view following a
# walk; last, speech bubbles over the character as it walks. Needs xvfb-run, xdotool and ImageMagick.
# Usage: scripts/screenshots.sh [program] [output folder]
set -euo pipefail
program="${1:-build/program/toval-engine}"
out="${2:-docs}"
for tool in xvfb-run xdotool import; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
if [ -z "${INSIDE_XVFB:-}" ]; then
    exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$out"
fi
mkdir -p "$out"
scratch=$(mktemp -d)
# A settings folder of its own: no recent rooms, no remembered places, so the windows open centred.
export XDG_CONFIG_HOME="$scratch"
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The settings window's place and size on the screen; without a window manager it has no frame.
settings_window() {
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name 'Toval Engine \[Settings\]' | head -1)")"
    settings_left=$X settings_top=$Y settings_width=$WIDTH settings_height=$HEIGHT
    menu_height=$((HEIGHT - 387))  # the client area below the menu bar is 387 high
}

"$program" &
pid=$!
sleep 2
settings_window
import -window root -crop "${settings_width}x${settings_height}+${settings_left}+${settings_top}" +repage \
    "$out/settings.png"
# The middle of "Run", which sits at (256, 352) in the client area, 169 x 17.
xdotool mousemove $((settings_left + 340)) $((settings_top + menu_height + 360)) click 1
sleep 2
# The main window opens beside the settings window where the screen has room, else centred.
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Toval Engine$' | head -1)")"
main_left=$X main_top=$Y
# On the title bar, off the stage: no tile is outlined.
xdotool mousemove $((main_left + 400)) $((main_top + 12))
sleep 1
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/main.png"
# The stage's drawing area starts at (10, 50) in the main window. A click in the middle of the tile of
# row 4, column 4 walks there; then the pointer rests on the tile of row 6, column 5.
stage_left=$((main_left + 10)) stage_top=$((main_top + 50))
xdotool mousemove $((stage_left + 320)) $((stage_top + 295)) click 1
sleep 2
xdotool mousemove $((stage_left + 294)) $((stage_top + 334))
sleep 1
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/mouse.png"
kill $pid
wait $pid 2>/dev/null || true

# The default room with a Char grid one code short in its first row, and a Map line without a line end.
cat > "$scratch/misfit.tovalroom" <<'ROOM'
{
    "format": "toval-room",
    "version": 1,
    "map": ["OOOOOOOOOOO", "OOOOOOOOOOO", "OOOOOOOOOOO", "OOOOOOOOOOO", "OOOOOOOOOOO",
            "OOOOOOOOOOO", "OOOOOOOOOOO", "OOOOOOOOOOO", "OOOOOOOOOXX", "OOOOOOOOOXX"],
    "char": ["OXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX",
             "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX"],
    "furniture": ["0IIIIIIIIII", "00000ID000I", "I0000ID000I", "I0000I0000I", "IIII0III0II",
                  "ID00000000I", "ID00000000I", "ID000000III", "ID000000I00", "IIIIIIIII00"],
    "unended": {"map": "OOOO"},
    "wallpaper": "26,26,26",
    "tile": "YellowTile"
}
ROOM
"$program" "$scratch/misfit.tovalroom" &
pid=$!
sleep 2
settings_window
# A click on the Char box's first line, then the pointer at rest over it until its tooltip shows.
char_left=$((settings_left + 120)) char_top=$((settings_top + menu_height + 160))
xdotool mousemove $((char_left + 40)) "$char_top" click 1
xdotool mousemove $((char_left + 42)) $((char_top + 1))
sleep 2.5
import -window root -crop "$((settings_width + 150))x${settings_height}+${settings_left}+${settings_top}" +repage \
    "$out/live-marks.png"
xdotool mousemove $((settings_left + 20)) $((settings_top + menu_height / 2)) click 1
sleep 1
import -window root -crop "${settings_width}x${settings_height}+${settings_left}+${settings_top}" +repage \
    "$out/room-menu.png"
kill $pid
wait $pid 2>/dev/null || true

# A room of 60 x 60 cells, larger than the stage, with rows of furniture: the view opens on the
# character, follows a walk to the right, and shows its scroll bars.
room_lines() {  # code for every cell, and one other code at the given column of the given row
    local code=$1 row=$2 column=$3 other=$4 r line
    for r in $(seq 60); do
        line=$(printf "%60s" "" | tr ' ' "$code")
        if [ "$r" = "$row" ]; then line="${line:0:column-1}$other${line:column}"; fi
        if [ "$code" = 0 ] && [ $((r % 6)) = 3 ]; then
            line=$(printf "%60s" "" | sed 's/      /00I00D/g')
        fi
        printf '"%s"' "$line"
        [ "$r" = 60 ] || printf ', '
    done
}
cat > "$scratch/large.tovalroom" <<ROOM
{
    "format": "toval-room",
    "version": 1,
    "map": [$(room_lines O 0 0 O)],
    "char": [$(room_lines X 31 20 O)],
    "furniture": [$(room_lines 0 0 0 0)],
    "wallpaper": "26,26,26",
    "tile": "Green Tile"
}
ROOM
"$program" "$scratch/large.tovalroom" &
pid=$!
sleep 2
settings_window
xdotool mousemove $((settings_left + 340)) $((settings_top + menu_height + 360)) click 1
sleep 2
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Toval Engine$' | head -1)")"
main_left=$X main_top=$Y
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Toval Engine$' | head -1)"
xdotool mousemove $((main_left + 400)) $((main_top + 12))
for _ in $(seq 12); do
    xdotool key Right
    sleep 0.3
done
sleep 1
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/view.png"
kill $pid
wait $pid 2>/dev/null || true

# Talking: a name in the Account box, three lines said, then a click that walks the character away;
# the picture is taken during the walk, the bubbles following the head.
"$program" &
pid=$!
sleep 2
settings_window
# The Account box sits at (48, 336) in the client area, 177 x 19.
xdotool mousemove $((settings_left + 120)) $((settings_top + menu_height + 345)) click 1
xdotool type --delay 20 "Mira"
xdotool mousemove $((settings_left + 340)) $((settings_top + menu_height + 360)) click 1
sleep 2
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Toval Engine$' | head -1)")"
main_left=$X main_top=$Y
stage_left=$((main_left + 10)) stage_top=$((main_top + 50))
# The chat line lies at (24, 614) in the main window.
xdotool mousemove $((main_left + 300)) $((main_top + 622)) click 1
for line in "Hello, anyone here?" \
    "This room has more drink machines than chairs, which says a lot about whoever planned it." \
    "Going for a walk."; do
    xdotool type --delay 5 "$line"
    xdotool key Return
done
# A click on the floor near the front: the walk there takes a few seconds.
xdotool mousemove $((stage_left + 300)) $((stage_top + 420)) click 1
sleep 0.6
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/chat.png"
