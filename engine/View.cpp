#include "View.h"

#include <algorithm>
#include <vector>

#include "GridCodes.h"
#include "RoomPicture.h"

namespace toval {

namespace {

bool inside(Area inner, Area outer) {
    return inner.empty() || (inner.left >= outer.left && inner.top >= outer.top &&
                             inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// The parts of `whole` outside `covered`: the band above, the band below, and the two sides between.
std::vector<Area> uncovered(Area whole, Area covered) {
    if (covered.empty()) {
        return {whole};
    }
    std::vector<Area> parts;
    const auto add = [&](Area a) {
        if (!a.empty())
            parts.push_back(a);
    };
    // Needs `covered` to lie inside `whole`. For a whole of 0 to 10 on both axes, covered from 2
    // to 10, the band above is 10 x 2 and the left side 2 x 8; the other two are empty and
    // dropped. The parts do not overlap, so no pixel is drawn twice.
    add({whole.left, whole.top, whole.right, covered.top});
    add({whole.left, covered.bottom, whole.right, whole.bottom});
    add({whole.left, covered.top, covered.left, covered.bottom});
    add({covered.right, covered.top, whole.right, covered.bottom});
    return parts;
}

Surface surfaceOver(Area rect) {
    Surface surface(rect.width(), rect.height());
    surface.setOrigin(rect.left, rect.top);
    return surface;
}

// The picture's size in view pixels' worth of picture pixels.
int pictureWidth(const View& view) {
    return PictureRectOf(view.frame).width();
}
int pictureHeight(const View& view) {
    return PictureRectOf(view.frame).height();
}

struct Body {
    long long left, top, right, bottom;
};

// The edges are widened to long long before the size is added, so a body near the end of the
// 32-bit range does not overflow.
Body bodyOf(const Room& room) {
    return {room.CharX, room.CharY, static_cast<long long>(room.CharX) + room.CharWidth,
            static_cast<long long>(room.CharY) + room.CharHeight};
}

}  // namespace

std::optional<GridCell> CharacterOf(View& view, const Room& room) {
    const std::optional<GridCell> cached = view.character;
    // A remembered cell counts only while the grid still has the character there; after a step to
    // another cell the grid is searched again. A room without a character is searched at every
    // call, as an empty cache is not taken for an answer.
    if (cached && room.CharGrid.contains(cached->row, cached->column) &&
        room.CharGrid.at(cached->row, cached->column) == GridCode::Character) {
        return cached;
    }
    view.character = CharacterCell(room);
    return view.character;
}

void OpenView(View& view, const Room& room, const SpriteSet& sprites) {
    view.floorTile = sprites.picTile1;
    const Area picture = RoomPictureBounds(room, sprites);
    view.area = Union(picture, FirstStage);
    view.character = CharacterCell(room);
    view.followPaused = false;
    if (inside(picture, FirstStage)) {
        view.frame.cameraX = 0;
        view.frame.cameraY = 0;
        ClampCamera(view);
    } else {
        CentreView(view, room);
    }
}

void KeepView(View& view, const Room& room, const SpriteSet& sprites, int dx, int dy) {
    view.floorTile = sprites.picTile1;
    view.area = Union(RoomPictureBounds(room, sprites), FirstStage);
    view.character = CharacterCell(room);
    view.frame.cameraX += dx;
    view.frame.cameraY += dy;
    ClampCamera(view);
}

void ClampCamera(View& view) {
    const auto clampAxis = [](int& camera, int size, int low, int high) {
        // Testing the fit first also keeps the bounds of std::clamp in order. For an area of 0 to
        // 600, a view of 800 gets camera -100, while a view of 400 is held between 0 and 200.
        if (size >= high - low) {
            // The whole area fits: it stands in the middle of the view.
            camera = low - (size - (high - low)) / 2;
        } else {
            camera = std::clamp(camera, low, high - size);
        }
    };
    clampAxis(view.frame.cameraX, pictureWidth(view), view.area.left, view.area.right);
    clampAxis(view.frame.cameraY, pictureHeight(view), view.area.top, view.area.bottom);
}

void CentreView(View& view, const Room& room) {
    long long x = (static_cast<long long>(view.area.left) + view.area.right) / 2;
    long long y = (static_cast<long long>(view.area.top) + view.area.bottom) / 2;
    if (CharacterOf(view, room)) {
        const Body body = bodyOf(room);
        x = (body.left + body.right) / 2;
        y = (body.top + body.bottom) / 2;
    }
    view.frame.cameraX = static_cast<int>(x - pictureWidth(view) / 2);
    view.frame.cameraY = static_cast<int>(y - pictureHeight(view) / 2);
    ClampCamera(view);
}

bool CharacterInView(View& view, const Room& room) {
    // The whole room and a room without a character count as in view, so KeepCharacterInSight
    // leaves the camera alone.
    if (view.wholeRoom || !CharacterOf(view, room)) {
        return true;
    }
    const Body body = bodyOf(room);
    const Area shown = PictureRectOf(view.frame);
    return body.left >= shown.left && body.top >= shown.top && body.right <= shown.right &&
           body.bottom <= shown.bottom;
}

bool KeepCharacterInSight(View& view, const Room& room) {
    if (CharacterInView(view, room)) {
        return false;
    }
    const ViewFrame before = view.frame;
    CentreView(view, room);
    // Compared after the clamp: at the area's edge, centring may end where it began, and that is
    // no move.
    return view.frame.cameraX != before.cameraX || view.frame.cameraY != before.cameraY;
}

bool FollowBody(View& view, const Room& room) {
    if (!view.followOn || view.followPaused || view.wholeRoom || !CharacterOf(view, room)) {
        return false;
    }
    const Body body = bodyOf(room);
    // One axis: the middle three fifths of the view's extent along it, from `camera`.
    const auto follow = [](int& camera, int size, long long low, long long high) {
        // With camera 0 and size 500 the box is 100 to 400. A body from 420 to 460 moves the
        // camera by 60, just enough to bring its far edge to the box; ClampCamera may take some of
        // that back at the area's edge.
        const long long boxLow = camera + size / 5;
        const long long boxHigh = camera + size - size / 5;
        if (high - low > boxHigh - boxLow) {
            // A body larger than the box stands in its middle.
            camera = static_cast<int>((low + high) / 2 - size / 2);
        } else if (low < boxLow) {
            camera = static_cast<int>(camera - (boxLow - low));
        } else if (high > boxHigh) {
            camera = static_cast<int>(camera + (high - boxHigh));
        }
    };
    const ViewFrame before = view.frame;
    follow(view.frame.cameraX, pictureWidth(view), body.left, body.right);
    follow(view.frame.cameraY, pictureHeight(view), body.top, body.bottom);
    ClampCamera(view);
    return view.frame.cameraX != before.cameraX || view.frame.cameraY != before.cameraY;
}

void FrameStage(View& view, const Room& room, Host& host, int margin) {
    Surface* stage = host.Stage();
    Surface* snapshot = host.Snapshot();
    if (stage == nullptr || snapshot == nullptr || view.wholeRoom) {
        return;
    }
    const Area shown = Intersection(PictureRectOf(view.frame), view.area);
    const Area wide{shown.left - margin, shown.top - margin, shown.right + margin, shown.bottom + margin};
    const Area rect = Intersection(wide, view.area);
    // A stage that holds the view stays where it is, unless it holds far more: after a zoom back in or
    // a smaller view, it shrinks to what the view needs.
    if (inside(shown, stage->rect()) && snapshot->rect() == stage->rect() && inside(stage->rect(), rect)) {
        return;
    }
    const Area shared = Intersection(rect, Intersection(stage->rect(), snapshot->rect()));

    if (rect.width() == stage->areaWidth() && rect.height() == stage->areaHeight() &&
        snapshot->rect() == stage->rect()) {
        // The same size: the shared pixels move inside the surfaces themselves, no new memory.
        for (Surface* surface : {stage, snapshot}) {
            if (!shared.empty()) {
                // In the surface's present coordinates, the place the shared part takes once it holds `rect`.
                const int x = shared.left - rect.left + surface->originX();
                const int y = shared.top - rect.top + surface->originY();
                BitBlt(*surface, x, y, shared.width(), shared.height(), *surface, shared.left, shared.top,
                       RasterOp::SrcCopy);
            }
            surface->setOrigin(rect.left, rect.top);
        }
    } else {
        Surface newStage = surfaceOver(rect);
        Surface newSnapshot = surfaceOver(rect);
        if (!shared.empty()) {
            BitBlt(newStage, shared.left, shared.top, shared.width(), shared.height(), *stage, shared.left,
                   shared.top, RasterOp::SrcCopy);
            BitBlt(newSnapshot, shared.left, shared.top, shared.width(), shared.height(), *snapshot,
                   shared.left, shared.top, RasterOp::SrcCopy);
        }
        *stage = std::move(newStage);
        *snapshot = std::move(newSnapshot);
    }

    for (const Area strip : uncovered(rect, shared)) {
        RedrawStagePart(view, room, host, strip);
    }
}

void RedrawStagePart(View& view, const Room& room, Host& host, Area part) {
    Surface* stage = host.Stage();
    Surface* snapshot = host.Snapshot();
    if (stage == nullptr || snapshot == nullptr) {
        return;
    }
    const Area strip = Intersection(part, Intersection(stage->rect(), snapshot->rect()));
    if (strip.empty()) {
        return;
    }
    const SpriteSet& sprites = host.Sprites();
    if (strip == snapshot->rect()) {
        // The whole snapshot: drawn in place, without a surface of its size to make.
        DrawRoomBackground(room, sprites, view.floorTile, *snapshot);
    } else {
        Surface background = surfaceOver(strip);
        DrawRoomBackground(room, sprites, view.floorTile, background);
        BitBlt(*snapshot, strip.left, strip.top, strip.width(), strip.height(), background, strip.left,
               strip.top, RasterOp::SrcCopy);
    }
    BitBlt(*stage, strip.left, strip.top, strip.width(), strip.height(), *snapshot, strip.left, strip.top,
           RasterOp::SrcCopy);
    // The body is drawn whole: outside the strip the stage shows it already, and drawing it again over
    // itself, then the furniture in front from the snapshot, leaves those pixels as they are.
    DrawRoomCharacter(room, sprites, *stage, *snapshot, CharacterOf(view, room));
}

}  // namespace toval
