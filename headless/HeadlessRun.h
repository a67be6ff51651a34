#pragma once

#include <QJsonObject>

#include <ostream>
#include <vector>

#include "HeadlessOptions.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "SessionEvents.h"

namespace toval {

// The headless windows of a script: message boxes also print their text, one line each, as they show;
// the settings that do not fit print their reasons first, as the settings window marks them.
class ScriptHost : public ScreenlessHost {
public:
    ScriptHost(SpriteSet sprites, std::vector<Surface> tiles, std::ostream& messages);
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    // The session whose settings a refusal's reasons are read from.
    void setSession(const Session& session) { session_ = &session; }

private:
    std::ostream& messages_;
    const Session* session_ = nullptr;
};

// The state written by --state: the room state, the title label's text ("Caption"), the texts of
// the message boxes shown ("Messages") and the main window's key buffer ("KeyBuffer").
QJsonObject HeadlessStateJson(const Session& session, const ScreenlessHost& host);

// One headless run with the given sprites and tile pictures (by option; none keeps the floor tile of
// the sprites): reads the settings, chooses the tile, presses "Run", plays the key events, and writes
// the outputs asked for. The picked cell goes to output; message boxes and reasons for a usage error
// go to errors. Returns the exit status (ExitStatus).
int RunHeadless(const HeadlessOptions& options, SpriteSet sprites, std::ostream& output, std::ostream& errors,
                std::vector<Surface> tiles = {});
}  // namespace toval
