#include "Session.h"

#include "DefaultRoom.h"
#include "KeyDispatch.h"

namespace toval {

void UnloadMainWindow(Room& room) {
    room.IsWalking = False;
}

Session::Session(Host& host) : host_(host), texts_(DefaultSettingsTexts()) {}

void Session::ChooseTile(int option) {
    if (option < 0 || option >= TileOptionCount) {
        return;
    }
    tileOption_ = option;
    host_.SetFloorTile(option);
}

void Session::PressRun() {
    mouseWalk_.Stop();
    // A copy: a message box of this "Run" lets window events run, and they may edit the boxes.
    const SettingsTexts texts = texts_;
    RunSettings(room_, host_, colors_, texts);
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
    const bool startsDispatch = room_.IsDispatching == False;
    DispatchKeys(room_, host_, KeyBuffer_);
    return startsDispatch;
}

void Session::CloseMainWindow() {
    mouseWalk_.Stop();
    UnloadMainWindow(room_);
    KeyBuffer_.clear();
    host_.UnloadMainWindow();
}

void Session::Click(int x, int y) {
    mouseWalk_.Stop();
    if (host_.Stage() != nullptr) {
        mouseWalk_ = ClickOnStage(room_, host_.Sprites(), x, y);
    }
}

bool Session::StepMouseWalk() {
    return mouseWalk_.Step(room_, host_, KeyBuffer_);
}

bool Session::Say(std::u16string_view text, ChatClock now) {
    return chat_.Say(text, accountName_, now);
}

std::optional<StagePoint> Session::speakerHead() const {
    if (!character_ || character_->first != room_.BuildCount) {
        character_.emplace(room_.BuildCount, room_.BuildCount > 0 && RoomHasCharacter(room_));
    }
    return SpeakerHead(room_, character_->second);
}

}  // namespace toval
