#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EventPump.h"
#include "Host.h"
#include "SpriteMemory.h"

namespace toval {

class MainWindow;
class Session;

// Shows a modal message box with an OK button and no title of its own (the window system names it),
// with the warning icon when asked, and returns when it is closed. A reason, when there is one, is
// shown under the text.
void ShowMessageBox(const QString& text, MessageIcon icon, const QString& reason = QString());

// The windows of the program as the engine reaches them: the main window frmMain, created on first
// use and gone when it is closed, and the sprite window Memory, loaded once and kept for the life of
// the program.
class QtHost : public Host {
public:
    // The box's text, its icon, and the reason shown under the text (empty for none).
    using MessageBox = std::function<void(const QString& text, MessageIcon icon, const QString& reason)>;

    QtHost() = default;
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    Surface* Stage() override;
    Surface* Snapshot() override;
    const SpriteSet& Sprites() override { return Memory().sprites(); }
    void LoadSprites() override { Memory(); }
    void MoveOptionsFrame(int left, int top) override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    // The main window's close calls this through the session: the window is forgotten here and
    // deletes itself once no handler of its own is running.
    void UnloadMainWindow() override;
    void SetFloorTile(int option) override;
    void RefreshStage() override;
    void SetCaption(const std::string& text) override;
    std::string Caption() const override { return caption_; }
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool Yield() override { return pump_.Yield(); }

    // A press of "Run": the main window it hides while the floor is laid, then shows, comes to the
    // front with the keyboard, wherever it stood. A room built again without one (an edit on the
    // stage, an undo) leaves the windows as they stand, so that the window with the keyboard keeps it
    // and a drag on the stage goes on.
    void PressRun(Session& session);

    // The session whose main window this host loads; set once, before the first "Run".
    void setSession(Session& session) { session_ = &session; }

    // The sprite window, loaded on first use.
    SpriteMemory& Memory();
    // The event pump every action yields through.
    EventPump& pump() { return pump_; }
    // The main window while it is loaded, or nullptr.
    MainWindow* frmMain() const { return frmMain_; }

    // Ends the program at once: every window disappears and the event loop returns, without the
    // main window's unload.
    void EndProgram();

    // Called with each new main window before it is shown: where it opens, what it answers. Without
    // it the window opens centred on the screen.
    void setMainWindowOpening(std::function<void(MainWindow&)> opening) {
        openMainWindow_ = std::move(opening);
    }

    // Replaces how message boxes are shown (ShowMessageBox by default).
    void setMessageBox(MessageBox box) { messageBox_ = std::move(box); }

private:
    MainWindow& loadMainWindow();
    // Inside PressRun.
    bool pressingRun_ = false;

    Session* session_ = nullptr;
    std::optional<SpriteMemory> memory_;
    MainWindow* frmMain_ = nullptr;
    std::vector<QPointer<MainWindow>> unloaded_;  // closed windows until Qt has deleted them
    EventPump pump_;
    MessageBox messageBox_ = ShowMessageBox;
    std::function<void(MainWindow&)> openMainWindow_;
    std::string caption_;
};

}  // namespace toval
