#pragma once

#include <array>
#include <optional>

#include "GridCell.h"
#include "Host.h"
#include "Projection.h"
#include "Room.h"

namespace toval {

// The zoom steps of the view, smallest first: 1/4, 1/2, 1, 2, 3 and 4 screen pixels a picture pixel.
inline constexpr std::array<Zoom, 6> ZoomSteps = {{{1, 4}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}};

// The largest numerator and denominator of a zoom: 4 x a display scale of 4, or 1/4 of it.
inline constexpr int MaxZoomPart = 16;

// The view's size until the windows give it one: the first stage's drawing area.
inline constexpr int DefaultViewWidth = StageAreaWidth;
inline constexpr int DefaultViewHeight = StageAreaHeight;

// The stage and its snapshot hold the part of the room picture the view shows, widened by this many
// pixels on every side, so that a small pan or a step of the follow is a copy of pixels already drawn.
inline constexpr int ViewMargin = 64;

// What the view over the room picture is: its frame (top left, size, zoom), whether it shows the whole
// room at once, and whether it follows the character.
struct View {
    ViewFrame frame{0, 0, DefaultViewWidth, DefaultViewHeight, {1, 1}};
    bool wholeRoom = false;
    // "Follow the character" is on; a pan pauses it until the next walk or a centring on the character.
    bool followOn = true;
    bool followPaused = false;
    // Where the camera may go: the room picture and the first stage together. A room whose picture lies
    // inside the first stage has the first stage alone, so its view is that stage, unmoving.
    Area area{0, 0, StageAreaWidth, StageAreaHeight};
    // The character's cell as last found; checked against the Char grid before it is used.
    std::optional<GridCell> character;
    // The floor tile the room's build laid: what the view draws afresh of the room keeps it, whatever
    // tile was chosen since.
    Surface floorTile;
};

// The first stage's rectangle of the picture.
inline constexpr Area FirstStage{0, 0, StageAreaWidth, StageAreaHeight};

// The character's cell, from the cached one when the Char grid still has it there.
std::optional<GridCell> CharacterOf(View& view, const Room& room);

// After "Run" built a room: the camera's area, and the view opened on it: on the first stage when the
// room's picture lies inside it, otherwise centred on the character (or the room's middle without one).
// The view keeps the floor tile the build laid.
void OpenView(View& view, const Room& room, const SpriteSet& sprites);

// After the room was built again in place (an edit): the camera's area of the new room, and the camera
// moved by (dx, dy) picture pixels with the room's first cell, so the view shows the same cells. The
// view keeps the floor tile the build laid.
void KeepView(View& view, const Room& room, const SpriteSet& sprites, int dx, int dy);

// Keeps the camera inside the area; a view larger than the area shows it centred.
void ClampCamera(View& view);

// Centres the view on the character's body, or on the room's middle without one.
void CentreView(View& view, const Room& room);

// Whether the character's body lies wholly inside the view (true without a character).
bool CharacterInView(View& view, const Room& room);

// A view that lost the character from sight (a smaller window, a move of the camera it did not make)
// centres on it again. True when it moved.
bool KeepCharacterInSight(View& view, const Room& room);

// When following: moves the camera, in whole pixels, the least that brings the character's body back
// inside the middle three fifths of the view. True when it moved.
bool FollowBody(View& view, const Room& room);

// Makes the stage and snapshot hold the part of the picture the view shows: when they do not already,
// they move to the view's rectangle (widened by the margin, inside the area), the pixels both rectangles
// share are copied and only the uncovered strips are drawn afresh. Nothing without a main window.
// "Run" frames the new room without a margin, so that its first frame draws only what the view shows;
// the first move of the view brings the margin.
void FrameStage(View& view, const Room& room, Host& host, int margin = ViewMargin);

// Draws the part of the stage and its snapshot inside `part` afresh from the room state, as the
// framing draws a strip the stage did not hold: the room clipped to that rectangle, the character
// over it. Nothing outside the stage, or without a main window.
void RedrawStagePart(View& view, const Room& room, Host& host, Area part);

}  // namespace toval
