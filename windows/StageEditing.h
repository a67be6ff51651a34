#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <deque>
#include <optional>
#include <utility>

#include "EditGhost.h"
#include "GridCell.h"
#include "RoomEdit.h"
#include "RoomFile.h"
#include "Session.h"

class QAction;
class QLabel;
class QToolButton;
class QWidget;

namespace toval {

class MainWindow;
class SettingsHistory;
class StageView;

// Editing the room on the stage. The Options menu's entry and the key E switch the stage between
// walking and editing; while editing, a tool strip in the menu bar (by mouse, or the keys 1 to 6)
// chooses a tool, a ghost under the pointer shows what a click would do (refused ones with the reason
// in a tooltip), a click edits one cell and a drag every cell it passes, and each press to release is
// one step of the room's history. Every edit writes the settings window's grid texts, which stay the
// room's truth, and the room is rebuilt at once keeping the view. The keys walk as ever.
//
// While the settings window's grids make a room "Run" refuses, editing stays off, the reason shown in
// the strip, until they fit again. An edit that arrives while the character is busy waits until its
// action ends, in order.
class StageEditing : public QObject {
    Q_OBJECT
public:
    StageEditing(MainWindow& window, Session& session, SettingsHistory& history);
    ~StageEditing() override;

    // Editing was switched on (it may still be held off by grids "Run" refuses).
    bool isWanted() const { return wanted_; }
    // Clicks edit: switched on, and the grids fit.
    bool isEditing() const { return wanted_ && offReason_.isEmpty(); }
    void setWanted(bool on);
    EditTool tool() const { return tool_; }
    void chooseTool(EditTool tool);
    // Why editing is held off, or an empty text.
    const QString& offReason() const { return offReason_; }
    // The tool strip and the Options menu's entry.
    QWidget* toolStrip() const { return strip_; }
    QAction* menuEntry() const { return entry_; }

    // The settings window's texts changed: the session's texts follow them, and editing is held off
    // while they make a room "Run" refuses.
    void settingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What waits for the character to be at rest, in the order it arrived: an edit (its tool, its cell,
    // whether it starts a stroke), or the room a stroke undone or redone left in the grids.
    struct Pending {
        EditTool tool = EditTool::Floor;
        GridCell cell;
        bool startsStroke = false;
        // An undo or a redo of a stroke: the grids it takes the room from, and to.
        std::optional<std::pair<SettingsTexts, SettingsTexts>> followed;
    };

    void buildStrip(QWidget& window);
    void showState();
    void press(QPoint at);
    void moveTo(QPoint at);
    void release();
    // Every cell the pointer passes from `from` to `to`, in order, each once.
    void editAlong(QPoint from, QPoint to);
    // Queues an edit of the cell under the point, unless it is the cell edited last; true when queued.
    bool editCellAt(QPoint at);
    // Plays the pending edits while the character is at rest; otherwise they wait for the end of its
    // action, which the session tells.
    void playPending();
    void apply(const Pending& edit);
    void showGhost();

    MainWindow& window_;
    QPointer<StageView> stage_;
    const QObject* stageObject_;
    Session& session_;
    SettingsHistory& history_;
    QPointer<SettingsHistory> historyAlive_;
    bool wanted_ = false;
    EditTool tool_ = EditTool::Floor;
    QString offReason_;

    std::optional<QPoint> pointer_;  // a point of the view
    bool stroking_ = false;
    bool strokeStarted_ = false;  // the stroke under way has its first pending edit
    std::optional<GridCell> lastCell_;
    // Each tool's ghost, allowed and refused, drawn the first time it is shown: the pictures it is
    // made of never change, and the pointer asks for one at every move.
    std::array<std::array<std::optional<PlacedGhost>, 2>, EditToolCount> ghosts_;
    std::deque<Pending> pending_;
    bool playing_ = false;

    QWidget* strip_ = nullptr;
    std::array<QToolButton*, EditToolCount> tools_{};
    QLabel* reason_ = nullptr;
    QAction* entry_ = nullptr;
};

}  // namespace toval
