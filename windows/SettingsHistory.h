#pragma once

#include <QObject>

#include <array>
#include <functional>

#include "RoomHistory.h"
#include "Session.h"

class QAction;
class QLineEdit;
class QMenuBar;
class QToolButton;

namespace toval {

class GridBox;

// The settings window's room history: every change typed into the grid boxes and the colour box and
// every tile choice is a step of one undo stack; the Edit menu names what Undo and Redo would do, and
// Ctrl+Z, Ctrl+Shift+Z and the desktop's own keys for them work in both windows. The boxes' own undo
// gives way to it, so that no edit is undone twice or missed.
class SettingsHistory : public QObject, public RoomHolder {
    Q_OBJECT
public:
    // The controls that hold the room, and how the window reads the room from them.
    struct Controls {
        GridBox* map;
        GridBox* chars;
        GridBox* furni;
        QLineEdit* color;
        std::array<QToolButton*, TileOptionCount> tiles;
        std::function<RoomSettings()> shown;
    };

    SettingsHistory(QWidget& window, Controls controls);

    // Adds the Edit menu: Undo and Redo, named after their steps.
    void addMenu(QMenuBar& bar);
    // A room opened, new or imported: shown with a history of its own, from nothing.
    void showFresh(const RoomSettings& room);

    RoomHistory& history() { return history_; }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // Shows a room in the controls without recording a step: a change made elsewhere (on the stage)
    // that the caller records.
    void writeRoom(const RoomSettings& room);
    // How the stage follows a stroke undone or redone, from the room shown before to the room of the
    // step (nothing without a main window).
    void setStageFollower(std::function<void(const RoomSettings& from, const RoomSettings& to)> follower) {
        follower_ = std::move(follower);
    }

    RoomSettings heldRoom() const override;
    void holdRoom(const RoomSettings& room, ChangeSource source) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(ChangeSource source);

    QWidget& window_;
    Controls controls_;
    RoomHistory history_{*this};
    RoomSettings last_;
    bool holding_ = false;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    std::function<void(const RoomSettings& from, const RoomSettings& to)> follower_;
};

}  // namespace toval
