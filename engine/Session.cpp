/*
 * Turns window events into changes of one room and keeps the view, the stage and the walk by mouse
 * in step with them. Pressed keys gather in a buffer that a release dispatches; a click plans a
 * walk that StepMouseWalk plays move by move with the same buffer. Host calls can let further
 * events in, so a method may be entered while another is still running; runsUnderWay_,
 * IsDispatching and IsWalking together say whether framing for a new size must wait. After an
 * action the order is fixed: apply a due size, follow the character, then run the rest hook.
 */
#include "Session.h"

#include <algorithm>

#include "DefaultRoom.h"
#include "KeyDispatch.h"
#include "Picking.h"

namespace toval {

void UnloadMainWindow(Room& room) {
    // IsDispatching is left as it is, so a close in the middle of a dispatch does not yet make
    // atRest() true.
    room.IsWalking = False;
}

Session::Session(Host& host) : host_(host), texts_(DefaultSettingsTexts()) {}

void Session::ChooseTile(int option) {
    if (option < 0 || option >= TileOptionCount) {
        return;
    }
    // Only the choice changes here; builtTile_ takes it over when a build succeeds, so the two can
    // differ in between.
    tileOption_ = option;
    host_.SetFloorTile(option);
}

void Session::PressRun() {
    mouseWalk_.Stop();
    // A copy: a message box of this "Run" lets window events run, and they may edit the boxes.
    const SettingsTexts texts = texts_;
    // RunSettings reports no result, so a count that moved while SettingsInvalid is False is what
    // marks a finished build.
    const std::uint32_t builds = room_.BuildCount;
    // Taken before the run, because a tile chosen during its message box belongs to the next
    // build.
    const int tile = tileOption_;
    // A counter rather than a flag: with a second "Run" inside the first one's message box it goes
    // 1, 2, 1, 0, and atRest() stays false until the outer one is back.
    ++runsUnderWay_;
    RunSettings(room_, host_, colors_, texts);
    --runsUnderWay_;
    if (room_.BuildCount != builds && room_.SettingsInvalid == False) {
        builtTile_ = tile;
        viewSizeDue_ = false;
        OpenView(view_, room_, host_.Sprites());
        // The new room's first frame is what the view shows: a stage of that size, which the next
        // "Run" of the same view builds on without a margin to draw.
        FrameStage(view_, room_, host_, 0);
    } else {
        // Nothing was built, but a resize may have come in during the message box. Inside another
        // "Run" the counter is still above 0, and the size waits for that one.
        fitViewIfDue();
    }
}

void Session::BuildFrom(const SettingsTexts& texts) {
    mouseWalk_.Stop();
    // A row added or taken moves where the floor starts; the camera moves with it.
    const auto firstTile = [this]() -> std::optional<PicturePoint> {
        if (!room_.TileX.contains(1) || !room_.TileY.contains(1)) {
            return std::nullopt;
        }
        return PicturePoint{room_.TileX.at(1), room_.TileY.at(1)};
    };
    const std::optional<PicturePoint> before = firstTile();
    const std::uint32_t builds = room_.BuildCount;
    const int tile = tileOption_;
    RunSettings(room_, host_, colors_, texts);
    if (room_.BuildCount != builds && room_.SettingsInvalid == False) {
        builtTile_ = tile;
        const std::optional<PicturePoint> after = firstTile();
        const bool moved = before && after;
        // If tile 1 stood at x = 100 before the build and stands at 120 after it, the shift passed
        // is 20. When either side has no tile 1, the shift is 0.
        KeepView(view_, room_, host_.Sprites(), moved ? after->x - before->x : 0,
                 moved ? after->y - before->y : 0);
        frameStage();
    }
}

void Session::PressKey(int code) {
    if (StopsMouseWalk(code)) {
        mouseWalk_.Stop();
    }
    if (host_.Stage() != nullptr) {
        toval::KeyDown(KeyBuffer_, code);
    }
}

bool Session::ReleaseKey() {
    if (host_.Stage() == nullptr) {
        return false;
    }
    // Read before dispatching: a release that arrives during a dispatch must leave the fitting,
    // the following and the rest hook to the outer call.
    const bool startsDispatch = room_.IsDispatching == False;
    if (startsDispatch && !KeyBuffer_.empty()) {
        // A walk starts: the view follows again after a pan.
        view_.followPaused = false;
    }
    DispatchKeys(room_, host_, KeyBuffer_);
    if (startsDispatch) {
        fitViewIfDue();
        FollowCharacter();
        cameToRest();
    }
    return startsDispatch;
}

void Session::CloseMainWindow() {
    mouseWalk_.Stop();
    UnloadMainWindow(room_);
    KeyBuffer_.clear();
    host_.UnloadMainWindow();
    // Runs the hook only if no dispatch is under way; otherwise the outer ReleaseKey or
    // StepMouseWalk gets there when its action ends.
    cameToRest();
}

void Session::StopMouseWalk() {
    mouseWalk_.Stop();
    cameToRest();
}

void Session::cameToRest() {
    if (onRest_ && atRest() && !IsMouseWalking()) {
        onRest_();
    }
}

void Session::Click(int x, int y) {
    mouseWalk_.Stop();
    if (host_.Stage() != nullptr) {
        const std::optional<GridCell> cell = PickAt(x, y);
        mouseWalk_ = cell ? MouseWalk(room_, *cell) : MouseWalk();
        // A click that leads to no move still replaces the old walk, but leaves a pan's pause in
        // force.
        if (!mouseWalk_.done()) {
            view_.followPaused = false;
        }
    }
}

std::optional<GridCell> Session::PickAt(int x, int y) const {
    const ViewFrame& frame = view_.frame;
    // Points count from 0 up to, not including, the size: at width 640 the last x is 639. The
    // overview has its own scale, so the frame's zoom could not turn its points into picture
    // points.
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height || view_.wholeRoom) {
        return std::nullopt;
    }
    const PicturePoint point = ViewToPicture(frame, x, y);
    return PickPictureCell(room_, host_.Sprites(), point.x, point.y);
}

std::optional<GridCell> Session::EditCellAt(int x, int y) const {
    const ViewFrame& frame = view_.frame;
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height || view_.wholeRoom) {
        return std::nullopt;
    }
    const PicturePoint point = ViewToPicture(frame, x, y);
    return EditPictureCell(room_, host_.Sprites(), point.x, point.y);
}

bool Session::StepMouseWalk() {
    const bool stepped = mouseWalk_.Step(room_, host_, KeyBuffer_);
    if (stepped) {
        fitViewIfDue();
        FollowCharacter();
        cameToRest();
    }
    return stepped;
}

void Session::frameStage() {
    FrameStage(view_, room_, host_);
}

void Session::ResizeView(int width, int height) {
    view_.frame.width = std::max(width, 1);
    view_.frame.height = std::max(height, 1);
    // The size itself is stored at once and PickAt already tests against it; only the clamping and
    // the framing wait for rest.
    viewSizeDue_ = true;
    if (atRest()) {
        fitViewIfDue();
    }
}

bool Session::atRest() const {
    return runsUnderWay_ == 0 && room_.IsDispatching == False && room_.IsWalking == False;
}

void Session::fitViewIfDue() {
    // While something is still under way the flag stays set, so the call at the end of the outer
    // action applies the size.
    if (!viewSizeDue_ || !atRest()) {
        return;
    }
    viewSizeDue_ = false;
    ClampCamera(view_);
    // Grids a refused "Run" left half read are not drawn from.
    if (room_.SettingsInvalid == False) {
        KeepCharacterInSight(view_, room_);
        frameStage();
    }
}

void Session::PanBy(int dx, int dy) {
    MoveCameraTo(static_cast<int>(static_cast<long long>(view_.frame.cameraX) + dx),
                 static_cast<int>(static_cast<long long>(view_.frame.cameraY) + dy));
}

void Session::MoveCameraTo(int x, int y) {
    view_.frame.cameraX = x;
    view_.frame.cameraY = y;
    view_.followPaused = true;
    ClampCamera(view_);
    frameStage();
}

bool Session::SetZoom(Zoom zoom, int atX, int atY) {
    if (zoom.num < 1 || zoom.den < 1 || zoom.num > MaxZoomPart || zoom.den > MaxZoomPart) {
        return false;
    }
    // The picture point under (atX, atY) stays there.
    const PicturePoint anchor = ViewToPicture(view_.frame, atX, atY);
    view_.wholeRoom = false;
    view_.frame.zoom = zoom;
    // Measured again with the new zoom, and the camera takes up the difference. With the camera at
    // 100 and atX at 200, zoom 1/1 shows picture x 300 and 2/1 shows 200, so the camera moves by
    // 100 to 200. The clamp after it may shift the point near the picture's edge.
    const PicturePoint moved = ViewToPicture(view_.frame, atX, atY);
    view_.frame.cameraX += anchor.x - moved.x;
    view_.frame.cameraY += anchor.y - moved.y;
    ClampCamera(view_);
    frameStage();
    return true;
}

void Session::StepZoom(int steps, int atX, int atY) {
    const auto now = std::find(ZoomSteps.begin(), ZoomSteps.end(), view_.frame.zoom);
    // SetZoom also accepts zooms outside ZoomSteps; such a zoom counts as index 2, so one step out
    // goes to index 1.
    const long long at = now == ZoomSteps.end() ? 2 : now - ZoomSteps.begin();
    const long long next = std::clamp<long long>(at + steps, 0, static_cast<long long>(ZoomSteps.size()) - 1);
    SetZoom(ZoomSteps[static_cast<std::size_t>(next)], atX, atY);
}

void Session::ShowWholeRoom(bool on) {
    view_.wholeRoom = on;
    frameStage();
}

void Session::ShowPlace(int x, int y) {
    // MoveCameraTo does not touch wholeRoom, so the overview has to end here, before the stage is
    // framed.
    view_.wholeRoom = false;
    const Area shown = PictureRectOf(view_.frame);
    // Half the shown part is taken off to centre the point: for x = 1000 and a part 400 wide the
    // camera goes to 800, then is clamped.
    MoveCameraTo(static_cast<int>(static_cast<long long>(x) - shown.width() / 2),
                 static_cast<int>(static_cast<long long>(y) - shown.height() / 2));
}

void Session::CentreOnCharacter() {
    view_.followPaused = false;
    CentreView(view_, room_);
    frameStage();
}

void Session::SetFollow(bool on) {
    view_.followOn = on;
    if (on) {
        view_.followPaused = false;
        FollowCharacter();
    }
}

bool Session::FollowCharacter() {
    // FollowBody both tests and moves the camera; when it reports no move, the stage is not framed
    // again.
    if (room_.SettingsInvalid != False || !FollowBody(view_, room_)) {
        return false;
    }
    frameStage();
    return true;
}

void Session::RedrawStagePart(Area part) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    toval::RedrawStagePart(view_, room_, host_, part);
}

bool Session::Say(std::u16string_view text, ChatClock now) {
    return chat_.Say(text, accountName_, now);
}

std::optional<PicturePoint> Session::speakerHead() const {
    // The stored BuildCount is the cache's key, so a new build makes the answer stale. Before the
    // first build the count is 0 and CharacterCell is not asked.
    if (!character_ || character_->first != room_.BuildCount) {
        character_.emplace(room_.BuildCount, room_.BuildCount > 0 && CharacterCell(room_).has_value());
    }
    return SpeakerHead(room_, character_->second);
}

}  // namespace toval
