#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Chat.h"
#include "Host.h"
#include "Loading.h"
#include "MouseWalk.h"
#include "Room.h"
#include "TileOptions.h"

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
    Host& host() { return host_; }

    // The texts of the settings window's colour and grid boxes, read by the next "Run".
    SettingsTexts& texts() { return texts_; }
    const SettingsTexts& texts() const { return texts_; }
    // The wallpaper colour as the last "Run" read it.
    const ColorComponents& colors() const { return colors_; }

    // The tile option selected, 0 to 5.
    int tileOption() const { return tileOption_; }
    // A click on tile option `option`: the next room build lays its floor with that tile. An option
    // outside 0 to 5 changes nothing.
    void ChooseTile(int option);

    // The main window's KeyBuffer: the keys that went down on the stage since the last release.
    const std::string& keyBuffer() const { return KeyBuffer_; }

    // A press of "Run" with texts(): loads the room and builds it, or shows the mismatch message.
    void PressRun();
    // A key goes down on the stage; nothing while the main window is not loaded. An arrow key or
    // Enter ends a walk by mouse after the move under way.
    void PressKey(int code);
    // A key comes up on the stage: dispatches the key buffer. True when this release started the
    // dispatch, false for one that arrived inside another action (it only empties the buffer) or
    // while the main window is not loaded.
    bool ReleaseKey();
    // The main window closes: a walk in it ends, its key buffer goes with it, and the window unloads.
    void CloseMainWindow();

    // A left click at the point (x, y) of the stage's drawing area: a walk by mouse to the floor cell
    // shown there takes the place of any walk by mouse under way, planned from where the character
    // stands (or is walking to). Nothing off the floor, or while the main window is not loaded.
    void Click(int x, int y);
    // Plays the next move of the walk by mouse through the key dispatcher, as its keys would; false
    // when none was played: none is left, or an action is under way (the move then waits).
    bool StepMouseWalk();
    // A walk by mouse has moves left to play.
    bool IsMouseWalking() const { return !mouseWalk_.done(); }
    // Ends the walk by mouse after the move under way.
    void StopMouseWalk() { mouseWalk_.Stop(); }

    // The chat of this run: the log of what was said and the bubbles over the character.
    const Chat& chat() const { return chat_; }
    // The name in the settings window's Account box, as typed; an empty one speaks as "Guest".
    const std::u16string& accountName() const { return accountName_; }
    void setAccountName(std::u16string name) { accountName_ = std::move(name); }
    // Enter in the chat line with `text` at `now`: the account's name says it. False when the text,
    // once cleaned, is blank and nothing was said.
    bool Say(std::u16string_view text, ChatClock now);
    // Where the character's head is on the stage, the foot of its bubbles; nothing without a character.
    std::optional<StagePoint> speakerHead() const;

private:
    Host& host_;
    Room room_;
    SettingsTexts texts_;
    ColorComponents colors_;
    int tileOption_ = DefaultTileOption;
    std::string KeyBuffer_;
    MouseWalk mouseWalk_;
    Chat chat_;
    std::u16string accountName_;
    // Whether the room built BuildCount-th has a character, found once per room.
    mutable std::optional<std::pair<std::uint32_t, bool>> character_;
};

}  // namespace toval
