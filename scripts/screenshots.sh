#!/usr/bin/env bash
# Takes the README's pictures of the windows: starts the program on a virtual screen, takes the
# settings window, presses "Run" and takes the main window, then walks by mouse and takes the tile
# under the pointer outlined. Needs xvfb-run, xdotool and ImageMagick.
# Usage: scripts/screenshots.sh [program] [output folder]
set -euo pipefail
program="${1:-build/windows/toval-engine}"
out="${2:-docs}"
for tool in xvfb-run xdotool import; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
if [ -z "${INSIDE_XVFB:-}" ]; then
    exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$out"
fi
mkdir -p "$out"
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
# The two windows open centred on the 1280 x 1024 screen; without a window manager they have no frame.
settings_left=$(((1280 - 440) / 2)) settings_top=$(((1024 - 387) / 2))
import -window root -crop "440x387+${settings_left}+${settings_top}" +repage "$out/settings.png"
# The middle of "Run", which sits at (256, 352) in the settings window, 169 x 17.
xdotool mousemove $((settings_left + 340)) $((settings_top + 360)) click 1
sleep 2
main_left=$(((1280 - 720) / 2)) main_top=$(((1024 - 658) / 2))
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
