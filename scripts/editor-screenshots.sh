#!/usr/bin/env bash
# Takes the README's pictures of making rooms by hand: the settings window made larger with its
# coloured grids and legend, the Edit menu naming its step, Room > Import... offering the levels of a
# file, the ghost of an item box on the stage, a refused edit with its reason, and editing held off
# while the grids do not fit.
# Needs xvfb-run, xdotool and ImageMagick.
# Usage: scripts/editor-screenshots.sh [program] [output folder]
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
export XDG_CONFIG_HOME="$scratch"
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$scratch"' EXIT

shoot() {  # window id, file
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

"$program" &
pid=$!
sleep 2
settings=$(xdotool search --name 'Toval Engine \[Settings\]' | head -1)
xdotool windowmove "$settings" 40 40 windowsize "$settings" 760 560
sleep 1
# A Char row too short, marked in red: its codes stay readable in their colours.
eval "$(xdotool getwindowgeometry --shell "$settings")"
xdotool mousemove $((X + 200)) $((Y + 240)) click 1 key ctrl+Home key Delete
sleep 0.5
shoot "$settings" "$out/grid-editor.png"

# The Edit menu, open, naming the typing it would undo.
xdotool mousemove $((X + 66)) $((Y + 8)) click 1
sleep 0.7
import -window root -crop "300x120+${X}+${Y}" +repage "$out/edit-menu.png"
xdotool key Escape

# Room > Import... with a file of three levels of our own.
cat > "$scratch/levels.txt" <<'LEVELS'
; A small store
#######
#@ $ .#
#  #  #
#######

Title: The corridor
  #####
###   #
#.$@$.#
#######

; Two rooms
########
#@ # $.#
#  $  .#
########
LEVELS
xdotool key ctrl+z
xdotool mousemove $((X + 22)) $((Y + 8)) click 1
sleep 0.5
xdotool key i
sleep 1.5
xdotool type --delay 20 "$scratch/levels.txt"
xdotool key Return
sleep 1.5
dialog=$(xdotool search --name '^Import Room$' | tail -1)
xdotool key alt+Down
sleep 0.7
eval "$(xdotool getwindowgeometry --shell "$dialog")"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 60))+${X}+${Y}" +repage "$out/import.png"
kill $pid
wait $pid 2>/dev/null || true

# Editing on the stage: "Run", then E and the item box tool, the pointer resting on the character's
# cell, where the ghost is crossed out and its tooltip says why.
"$program" &
pid=$!
sleep 2
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name 'Toval Engine \[Settings\]' | head -1)")"
# The middle of "Run" sits 360 pixels below the menu bar, whose client area below is 387 high.
xdotool mousemove $((X + 340)) $((Y + HEIGHT - 387 + 360)) click 1
sleep 2
main=$(xdotool search --onlyvisible --name '^Toval Engine$' | head -1)
xdotool windowfocus --sync "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
main_left=$X main_top=$Y
# A click on the black of the stage gives it the keyboard and walks nowhere.
xdotool mousemove $((main_left + 400)) $((main_top + 150)) click 1
sleep 0.5
xdotool key e
sleep 0.3
xdotool key 3
# The item box tool over a free cell: its ghost stands on the tile, half seen through.
xdotool mousemove $((main_left + 330)) $((main_top + 345))
sleep 0.3
xdotool mousemove $((main_left + 331)) $((main_top + 346))
sleep 1
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/stage-edit.png"
# The character's cell lies at (317, 221) on the stage, whose drawing area starts at (10, 50).
xdotool mousemove $((main_left + 326)) $((main_top + 270))
sleep 0.3
xdotool mousemove $((main_left + 327)) $((main_top + 271))
sleep 2.5
import -window root -crop "720x658+${main_left}+${main_top}" +repage "$out/refused-edit.png"

# A Char row made one code short in the settings window: the stage's editing is off, the strip says why.
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name 'Toval Engine \[Settings\]' | head -1)")"
xdotool mousemove $((X + 125)) $((Y + HEIGHT - 387 + 165)) click 1
xdotool key ctrl+Home Delete
sleep 1
import -window root -crop "$((main_left + 720 - X))x260+${X}+${Y}" +repage "$out/editing-off.png"
