#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Chat.h"
#include "Host.h"
#include "Loading.h"
#include "MouseWalk.h"
#include "Room.h"
#include "TileOptions.h"
#include "View.h"

namespace toval {

// The main window unloads: a walk still animating in it is no longer under way.
void UnloadMainWindow(Room& room);

// The program without its windows: the room, what the settings window holds (the grid and colour
// texts, the colour the last "Run" read, the tile choice) and the main window's key buffer, with the
// events that change them. The windows, the headless program, the fuzz target and the tests each hold
// one and send it their events; it reaches the windows only through the host.
class Session {
public:
    // The settings window as it opens: the default room, the colour "26,26,26", the fourth tile.
    explicit Session(Host& host);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Room& room() { return room_; }
    const Room& room() const { return room_; }
    Host& host() const { return host_; }

    // The texts of the settings window's colour and grid boxes, read by the next "Run".
    SettingsTexts& texts() { return texts_; }
    const SettingsTexts& texts() const { return texts_; }
    // The wallpaper colour as the last "Run" read it.
    const ColorComponents& colors() const { return colors_; }

    // The tile option selected, 0 to 5.
    int tileOption() const { return tileOption_; }
    // The tile option the room on the stage was built with.
    int builtTileOption() const { return builtTile_; }
    // A click on tile option `option`: the next room build lays its floor with that tile. An option
    // outside 0 to 5 changes nothing.
    void ChooseTile(int option);

    // The main window's KeyBuffer: the keys that went down on the stage since the last release.
    const std::string& keyBuffer() const { return KeyBuffer_; }

    // A press of "Run" with texts(): loads the room and builds it, or shows the mismatch message.
    void PressRun();
    // The room built from `texts` as "Run" builds it, the settings window's own texts left as they
    // are: the room of an edit on the stage, with the character where it stands.
    void BuildFrom(const SettingsTexts& texts);
    // A key goes down on the stage; nothing while the main window is not loaded. An arrow key or
    // Enter ends a walk by mouse after the move under way.
    void PressKey(int code);
    // A key comes up on the stage: dispatches the key buffer. True when this release started the
    // dispatch, false for one that arrived inside another action (it only empties the buffer) or
    // while the main window is not loaded.
    bool ReleaseKey();
    // The main window closes: a walk in it ends, its key buffer goes with it, and the window unloads.
    void CloseMainWindow();

    // A left click at the point (x, y) of the view: a walk by mouse to the floor cell shown there takes
    // the place of any walk by mouse under way, planned from where the character stands (or is walking
    // to). Nothing off the floor, off the view, or while the main window is not loaded. With the view on
    // the first stage, a view point is a point of the stage's drawing area.
    void Click(int x, int y);
    // The floor cell shown at the point (x, y) of the view, or nothing.
    std::optional<GridCell> PickAt(int x, int y) const;
    // The cell an edit at the point (x, y) of the view means (EditPictureCell), or nothing off the view
    // and while the view shows the whole room.
    std::optional<GridCell> EditCellAt(int x, int y) const;
    // Plays the next move of the walk by mouse through the key dispatcher, as its keys would; false
    // when none was played: none is left, or an action is under way (the move then waits).
    bool StepMouseWalk();
    // A walk by mouse has moves left to play.
    bool IsMouseWalking() const { return !mouseWalk_.done(); }
    // Ends the walk by mouse after the move under way.
    void StopMouseWalk();
    // What runs each time the room comes to rest: at the end of an action (a dispatch of the keys, a
    // move of a walk by mouse) that leaves no keys dispatching, no walk and no walk by mouse under way,
    // and at a walk by mouse stopped or a main window closed at rest. What waited for the character
    // plays from here, in its order; nothing runs while the hook is empty.
    void setOnRest(std::function<void()> hook) { onRest_ = std::move(hook); }

    // The chat of this run: the log of what was said and the bubbles over the character.
    const Chat& chat() const { return chat_; }
    // The name in the settings window's Account box, as typed; an empty one speaks as "Guest".
    const std::u16string& accountName() const { return accountName_; }
    void setAccountName(std::u16string name) { accountName_ = std::move(name); }
    // Enter in the chat line with `text` at `now`: the account's name says it. False when the text,
    // once cleaned, is blank and nothing was said.
    bool Say(std::u16string_view text, ChatClock now);
    // Where the character's head is in the room picture, the foot of its bubbles; nothing without a
    // character. The windows and the headless program place it in the view as they show the picture.
    std::optional<PicturePoint> speakerHead() const;

    // The view over the room picture. The stage and its snapshot hold the part of the picture the view
    // shows (and a margin); the windows paint the stage's part view().frame names, scaled by its zoom
    // (see ViewImage.h), or the whole room while view().wholeRoom. A room whose picture lies inside the
    // first stage is shown on that stage alone, which never moves. The events below keep the camera
    // inside the picture and redraw only what the stage did not hold yet; sizes and moves are whole
    // pixels.
    const View& view() const { return view_; }
    // The view's size in screen pixels (at least 1 x 1), as the windows lay it out. A view that no
    // longer shows the whole body of the character centres on it. A size that comes during a "Run" or
    // an action (the windows may be resized while it lets their events run) counts from its end: the
    // stage is framed anew only at rest.
    void ResizeView(int width, int height);
    // A pan by (dx, dy) picture pixels; it pauses the follow until the next walk or CentreOnCharacter.
    void PanBy(int dx, int dy);
    // A pan that puts the view's top left at the picture point (x, y), as far as the picture allows.
    void MoveCameraTo(int x, int y);
    // The zoom (one of ZoomSteps, or a step of them made whole for a screen's display scale: any
    // num / den from 1 to MaxZoomPart each), keeping the picture point under the view point (atX,
    // atY) where it is; it ends the whole-room overview. Another zoom is refused (false).
    bool SetZoom(Zoom zoom, int atX, int atY);
    // The next zoom step in (steps > 0) or out (steps < 0) about the view point (atX, atY).
    void StepZoom(int steps, int atX, int atY);
    // The whole room at once, scaled into the view, or back to the zoom it had.
    void ShowWholeRoom(bool on);
    // Back from the whole room to the zoom it had, the view centred on the picture point (x, y) as far
    // as the picture allows; like a pan, it pauses the follow until the next walk.
    void ShowPlace(int x, int y);
    // Centres the view on the character (the room's middle without one) and ends a pan's pause.
    void CentreOnCharacter();
    // "Follow the character" on or off.
    void SetFollow(bool on);
    // Draws the part `part` of the picture afresh on the stage and its snapshot, where they hold it:
    // after cells of the room changed in place.
    void RedrawStagePart(Area part);
    // Moves the view so the character's body is inside its middle three fifths, when following; the
    // session does this after every action, the windows may ask between an action's frames. True when
    // the view moved.
    bool FollowCharacter();

private:
    // The view after a new room, a move of the camera, or an action.
    void frameStage();
    // No "Run" and no action under way: the stage holds a finished picture.
    bool atRest() const;
    // A size the view took during a "Run" or an action, applied once it ended.
    void fitViewIfDue();
    // Runs the hook of the rest when the room is at rest and no walk by mouse is under way.
    void cameToRest();

    Host& host_;
    Room room_;
    SettingsTexts texts_;
    ColorComponents colors_;
    int tileOption_ = DefaultTileOption;
    int builtTile_ = DefaultTileOption;
    std::string KeyBuffer_;
    MouseWalk mouseWalk_;
    Chat chat_;
    std::u16string accountName_;
    // Whether the room built BuildCount-th has a character, found once per room.
    mutable std::optional<std::pair<std::uint32_t, bool>> character_;
    View view_;
    int runsUnderWay_ = 0;  // a "Run" may come in the middle of another's message box
    bool viewSizeDue_ = false;
    std::function<void()> onRest_;
};

}  // namespace toval
