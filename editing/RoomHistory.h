#pragma once

#include <QString>
#include <QUndoStack>

#include "RoomChange.h"
#include "RoomEdit.h"
#include "RoomFile.h"

namespace toval {

// The places a change comes from; typing in one box, and one stroke on the stage, make one step.
enum class ChangeSource { MapBox, CharBox, FurnitureBox, ColorBox, Tile, Stroke };

// What a room's history changes: the room as the settings window (or the headless program) holds it.
class RoomHolder {
public:
    virtual ~RoomHolder() = default;
    virtual RoomSettings heldRoom() const = 0;
    // Shows a room the history went back or forward to, over a step that came from `source`.
    virtual void holdRoom(const RoomSettings& room, ChangeSource source) = 0;
};

// One room's history of changes on Qt's undo stack: typing in the grid boxes and the colour box, the
// tile choice, and strokes on the stage. Each change is recorded once it is made; undo and redo show
// the room of before or after it, byte for byte.
//
// Typing in one box is one step until another box, another change or a pause of the typing
// (breakMerging) comes between; every cell of one stroke is one step.
class RoomHistory {
public:
    explicit RoomHistory(RoomHolder& holder);

    QUndoStack& stack() { return stack_; }

    // The holder's room changed from `before` to `after`, which it holds now.
    void record(ChangeSource source, const RoomSettings& before, const RoomSettings& after);
    // A stroke's cell: records it as part of the stroke under way, started by startStroke.
    void recordStroke(EditTool tool, const RoomSettings& before, const RoomSettings& after);
    // The next stroke's cells make a new step.
    void startStroke() { ++serial_; }
    // The next typing makes a new step, even in the same box.
    void breakMerging() { ++serial_; }

    // A fresh history: for a room opened, new or imported.
    void clear() { stack_.clear(); }
    // The room as it is now is the one saved.
    void setSaved() { stack_.setClean(); }

    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }

    // The names steps go by in the Edit menu ("typing in the Map grid", "floor (3 cells)").
    static QString SourceText(ChangeSource source);
    static QString ToolText(EditTool tool);

private:
    RoomHolder& holder_;
    QUndoStack stack_;
    int serial_ = 0;
};

}  // namespace toval
