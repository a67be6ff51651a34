#include "RoomHistory.h"

#include <QUndoCommand>

namespace toval {

namespace {

// The undo step of a change the holder has already made: the first redo, at the push, leaves the room
// as it is. Steps of the same source and serial merge, the change growing to span both.
class RoomStep : public QUndoCommand {
public:
    RoomStep(RoomHolder& holder, RoomChange change, QString text, ChangeSource source, int id, int serial,
             int cells)
        : holder_(holder),
          change_(std::move(change)),
          text_(std::move(text)),
          source_(source),
          id_(id),
          serial_(serial),
          cells_(cells) {
        showText();
    }

    void redo() override {
        if (pushed_) {
            pushed_ = false;
            return;
        }
        RoomSettings room = holder_.heldRoom();
        MakeChange(room, change_);
        holder_.holdRoom(room, source_);
    }
    void undo() override {
        RoomSettings room = holder_.heldRoom();
        TakeBackChange(room, change_);
        holder_.holdRoom(room, source_);
    }

    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* command) override {
        const auto* other = static_cast<const RoomStep*>(command);
        if (other->serial_ != serial_) {
            return false;
        }
        // The holder holds the room after both; taking both back gives the room before this one.
        const RoomSettings after = holder_.heldRoom();
        RoomSettings before = after;
        TakeBackChange(before, other->change_);
        TakeBackChange(before, change_);
        change_ = ChangeBetween(before, after);
        cells_ += other->cells_;
        showText();
        // Typing taken back to where it began leaves no step behind.
        setObsolete(change_.empty());
        return true;
    }

private:
    void showText() {
        setText(cells_ > 0 ? QStringLiteral("%1 (%2 %3)")
                                 .arg(text_)
                                 .arg(cells_)
                                 .arg(cells_ == 1 ? QStringLiteral("cell") : QStringLiteral("cells"))
                           : text_);
    }

    RoomHolder& holder_;
    RoomChange change_;
    QString text_;
    ChangeSource source_;
    int id_;
    int serial_;
    int cells_;
    bool pushed_ = true;
};

constexpr int StrokeIdBase = 100;

}  // namespace

RoomHistory::RoomHistory(RoomHolder& holder) : holder_(holder) {}

QString RoomHistory::SourceText(ChangeSource source) {
    switch (source) {
        case ChangeSource::MapBox:
            return QStringLiteral("typing in the Map grid");
        case ChangeSource::CharBox:
            return QStringLiteral("typing in the Char grid");
        case ChangeSource::FurnitureBox:
            return QStringLiteral("typing in the Furniture grid");
        case ChangeSource::ColorBox:
            return QStringLiteral("the wallpaper colour");
        case ChangeSource::Tile:
            return QStringLiteral("the tile choice");
        case ChangeSource::Stroke:
            return QStringLiteral("a stroke");
    }
    return QString();
}

QString RoomHistory::ToolText(EditTool tool) {
    switch (tool) {
        case EditTool::Floor:
            return QStringLiteral("floor");
        case EditTool::NoFloor:
            return QStringLiteral("no floor");
        case EditTool::ItemBox:
            return QStringLiteral("item box");
        case EditTool::DrinkMachine:
            return QStringLiteral("drink machine");
        case EditTool::ClearFurniture:
            return QStringLiteral("clear furniture");
        case EditTool::Character:
            return QStringLiteral("character");
    }
    return QString();
}

void RoomHistory::record(ChangeSource source, const RoomSettings& before, const RoomSettings& after) {
    RoomChange change = ChangeBetween(before, after);
    if (change.empty()) {
        return;
    }
    // A tile choice is a step of its own; typing merges with the typing before it in the same box.
    const int serial = source == ChangeSource::Tile ? ++serial_ : serial_;
    stack_.push(new RoomStep(holder_, std::move(change), SourceText(source), source, static_cast<int>(source),
                             serial, 0));
}

void RoomHistory::recordStroke(EditTool tool, const RoomSettings& before, const RoomSettings& after) {
    RoomChange change = ChangeBetween(before, after);
    if (change.empty()) {
        return;
    }
    stack_.push(new RoomStep(holder_, std::move(change), ToolText(tool), ChangeSource::Stroke,
                             StrokeIdBase + static_cast<int>(tool), serial_, 1));
}

}  // namespace toval
