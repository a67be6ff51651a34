#include "SettingsHistory.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "GridBox.h"
#include "Loading.h"

namespace toval {

namespace {

// The platform's keys for a standard action, with the usual ones added where it lacks them.
QList<QKeySequence> keysOf(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& sequence : usual) {
        if (!keys.contains(sequence)) {
            keys.append(sequence);
        }
    }
    return keys;
}

const QList<QKeySequence>& undoKeys() {
    static const QList<QKeySequence> keys =
        keysOf(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Undo)});
    return keys;
}
const QList<QKeySequence>& redoKeys() {
    static const QList<QKeySequence> keys = keysOf(
        QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::Key_Redo)});
    return keys;
}

bool isUndoOrRedo(const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    return undoKeys().contains(pressed) || redoKeys().contains(pressed);
}

// A grid text as its box shows it: the box breaks lines at a line feed.
QString boxText(const std::u16string& text) {
    return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Puts a text into a box where it differs, keeping the box's scroll place and leaving the cursor where
// the change begins, so that an undone edit shows where it was.
void showText(GridBox& box, const QString& text) {
    const QString& old = box.text();
    if (old == text) {
        return;
    }
    qsizetype start = 0;
    while (start < old.size() && start < text.size() && old[start] == text[start]) {
        ++start;
    }
    qsizetype end = 0;
    while (end < old.size() - start && end < text.size() - start &&
           old[old.size() - 1 - end] == text[text.size() - 1 - end]) {
        ++end;
    }
    box.replaceRange(static_cast<int>(start), static_cast<int>(old.size() - start - end),
                     text.mid(start, text.size() - start - end));
    box.setCursorPosition(static_cast<int>(start));
}

}  // namespace

SettingsHistory::SettingsHistory(QWidget& window, Controls controls)
    : QObject(&window), window_(window), controls_(std::move(controls)), last_(controls_.shown()) {
    const std::pair<GridBox*, ChangeSource> boxes[] = {{controls_.map, ChangeSource::MapBox},
                                                       {controls_.chars, ChangeSource::CharBox},
                                                       {controls_.furni, ChangeSource::FurnitureBox}};
    for (const auto& [box, source] : boxes) {
        // One undo for the whole room: the boxes keep no undo of their own.
        box->installEventFilter(this);
        connect(box, &GridBox::textChanged, this, [this, source = source] { changed(source); });
    }
    controls_.color->installEventFilter(this);
    connect(controls_.color, &QLineEdit::textChanged, this, [this] { changed(ChangeSource::ColorBox); });
    for (QToolButton* tile : controls_.tiles) {
        connect(tile, &QToolButton::toggled, this, [this](bool checked) {
            if (checked) {
                changed(ChangeSource::Tile);
            }
        });
    }
}

void SettingsHistory::addMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QStringLiteral("&Edit"));
    menu->setObjectName("mnuEdit");
    QUndoStack& stack = history_.stack();
    undo_ = stack.createUndoAction(menu, QStringLiteral("&Undo"));
    undo_->setObjectName("actUndo");
    undo_->setShortcuts(undoKeys());
    redo_ = stack.createRedoAction(menu, QStringLiteral("&Redo"));
    redo_->setObjectName("actRedo");
    redo_->setShortcuts(redoKeys());
    for (QAction* action : {undo_, redo_}) {
        // The keys work in the main window too: there is one room, whichever window shows it.
        action->setShortcutContext(Qt::ApplicationShortcut);
        menu->addAction(action);
    }
    for (GridBox* box : {controls_.map, controls_.chars, controls_.furni}) {
        box->setHistoryActions(undo_, redo_);
    }
}

void SettingsHistory::showFresh(const RoomSettings& room) {
    writeRoom(room);
    history_.clear();
}

RoomSettings SettingsHistory::heldRoom() const {
    return controls_.shown();
}

void SettingsHistory::holdRoom(const RoomSettings& room, ChangeSource source) {
    const RoomSettings shown = heldRoom();
    writeRoom(room);
    // A stroke was made on the stage, and the stage shows it taken back or made again; typing waits
    // for "Run" as ever.
    if (source == ChangeSource::Stroke && follower_) {
        follower_(shown, room);
    }
}

void SettingsHistory::writeRoom(const RoomSettings& room) {
    holding_ = true;
    showText(*controls_.map, boxText(room.texts.mapText));
    showText(*controls_.chars, boxText(room.texts.charText));
    showText(*controls_.furni, boxText(room.texts.furniText));
    const QString color = QString::fromStdU16String(room.texts.colorText);
    if (controls_.color->text() != color) {
        controls_.color->setText(color);
    }
    if (room.tileOption >= 0 && room.tileOption < TileOptionCount) {
        controls_.tiles[static_cast<std::size_t>(room.tileOption)]->setChecked(true);
    }
    holding_ = false;
    last_ = heldRoom();
}

void SettingsHistory::changed(ChangeSource source) {
    if (holding_) {
        return;
    }
    const RoomSettings now = heldRoom();
    history_.record(source, last_, now);
    last_ = now;
}

bool SettingsHistory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            // The boxes would take Ctrl+Z for their own undo; the room's history has it, and where it
            // has nothing to undo the key does nothing.
            if (isUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::FocusOut:
            history_.breakMerging();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace toval
