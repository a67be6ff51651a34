#pragma once

#include <QJsonObject>

#include <ostream>

#include "HeadlessHost.h"
#include "HeadlessOptions.h"
#include "Loading.h"
#include "Room.h"

namespace toval {

// The headless windows of a script: message boxes also print their text, one line each, as they show.
class ScriptHost : public HeadlessHost {
public:
    ScriptHost(SpriteSet sprites, std::ostream& messages);
    void ShowMessage(const std::string& text, MessageIcon icon) override;

private:
    std::ostream& messages_;
};

// Everything one headless run keeps: the room, its windows, and the colour the settings window keeps.
struct HeadlessSession {
    HeadlessSession(SpriteSet sprites, std::ostream& messages) : host(std::move(sprites), messages) {}
    Room room;
    ScriptHost host;
    ColorComponents colors;
    std::string KeyBuffer;  // the main window's: codes down since the last release
};

// The state written by --state: the room state, the title label's text ("Caption"), the texts of
// the message boxes shown ("Messages") and the main window's key buffer ("KeyBuffer").
QJsonObject HeadlessStateJson(const HeadlessSession& session);

// One headless run with the given sprites (the tile option already in picTile1): reads the settings,
// presses "Run", plays the key events, and writes the outputs asked for. Message boxes and reasons for a
// usage error go to errors. Returns the exit status (HeadlessExit). Plays scripted events on the session: key
// events reach the stage only while the main window is loaded; "run" presses "Run" again with the texts.
void PlayEvents(HeadlessSession& session, const std::vector<ScriptedEvent>& events,
                const SettingsTexts& texts);

int RunHeadless(const HeadlessOptions& options, SpriteSet sprites, std::ostream& errors);

}  // namespace toval
