#pragma once

#include <string>

#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// The stage's drawing area: the main window's Picture1 is this plus its 2-pixel border.
inline constexpr int StageAreaWidth = 701;
inline constexpr int StageAreaHeight = 549;

// The title label's text while no position has been written yet.
inline constexpr const char* MainTitle = "Toval Engine Prototype";

// The icon a message box shows.
enum class MessageIcon { None, Warning };

// The windows as the engine sees them. The engine draws only on the surfaces it gets here and
// reaches the windows only through these calls, so it runs the same against the Qt windows and
// against a headless stand-in.
class Host {
public:
    virtual ~Host() = default;

    // The stage Picture1 of the main window, or nullptr while the main window is not loaded.
    virtual Surface* Stage() = 0;
    // The hidden room snapshot PicRealBck of the main window, or nullptr while it is not loaded.
    virtual Surface* Snapshot() = 0;
    // The sprite window Memory, loaded (and kept hidden) on first use.
    virtual const SpriteSet& Sprites() = 0;

    // Loads the sprite window if needed and hides it.
    virtual void LoadSprites() = 0;
    // Moves the main window's Options frame; when the main window is not loaded this first touch
    // loads it, and loading shows it.
    virtual void MoveOptionsFrame(int left, int top) = 0;
    // Loads the main window if needed, then hides it.
    virtual void HideMainWindow() = 0;
    // Shows the main window (not modal).
    virtual void ShowMainWindow() = 0;
    // Unloads the main window: its stage and snapshot are gone until the next load.
    virtual void UnloadMainWindow() = 0;
    // Puts the picture of the settings window's tile option (0 to 5) into the sprite window's
    // picTile1, loading the sprite window if needed; the next room build lays its floor with it.
    virtual void SetFloorTile(int option) = 0;

    // Shows the stage's bitmap on screen now; nothing while the main window is not loaded.
    virtual void RefreshStage() = 0;
    // The text of the main window's title label.
    virtual void SetCaption(const std::string& text) = 0;
    // The caption last set.
    virtual std::string Caption() const = 0;
    // A modal message box with an OK button and no title of its own; returns when it is closed.
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;

    // Lets the pending window events run (key, mouse, paint), then returns. Handlers of the program
    // may run inside this call; the answer is false when certainly none did, so the caller knows the
    // room and the windows are as it left them.
    virtual bool Yield() = 0;
};

// What the procedures draw on: the main window's stage and snapshot, or while the main window is not
// loaded, a surface of no pixels, where every draw and copy lands nowhere.
Surface& StageOf(Host& host);
Surface& SnapshotOf(Host& host);

}  // namespace toval
