// The grid box under the mouse: clicks and drags that select, the middle button's paste, the context
// menu, and text dragged out of the box or dropped on it.
#include "GridBox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

#include "GridBoxText.h"

namespace toval {

// ---- the mouse

void GridBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int position = positionAt(point);
        if (tripleClick_.isActive() &&
            (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            // A third click selects the whole line.
            tripleClick_.stop();
            const int line = lineOf(position);
            anchor_ = lineStart(line);
            moveCursor(lineStart(line) + lineLength(line), true);
            tellSelection();
            selecting_ = false;
            event->accept();
            return;
        }
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (!shift && hasSelection() && position > std::min(cursor_, anchor_) &&
            position < std::max(cursor_, anchor_)) {
            // A press on the selection may drag it away; without a drag it is a click.
            dragFrom_ = point;
            dragPending_ = true;
            event->accept();
            return;
        }
        moveCursor(position, shift);
        selecting_ = true;
        wordSelecting_ = false;
        event->accept();
        return;
    }
    event->ignore();
}

void GridBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragPending_ && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - dragFrom_).manhattanLength() >=
            QApplication::startDragDistance()) {
            dragPending_ = false;
            dragSelection();
        }
        return;
    }
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    dragPoint_ = event->position().toPoint();
    const int position = positionAt(dragPoint_);
    if (wordSelecting_) {
        // A drag after a double click goes word by word.
        if (position >= anchor_) {
            moveCursor(std::max(wordAnchorEnd_, text_.wordEndAfter(position)), true);
        } else {
            moveCursor(text_.wordStartBefore(position + 1), true);
        }
    } else {
        moveCursor(position, true);
    }
    if (viewport()->rect().contains(dragPoint_)) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(100, this);
    }
}

void GridBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the text the desktop has selected, at the pointer. Qt's own paste of
    // the selection ends the program when no window holds one (it reads a selection that is gone),
    // so the box reads the selection as plain text only.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        if (readOnly_) {
            return;
        }
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!text.isEmpty()) {
            moveCursor(positionAt(event->position().toPoint()), false);
            insertText(text);
        }
        return;
    }
    if (event->button() == Qt::LeftButton && dragPending_) {
        dragPending_ = false;
        moveCursor(positionAt(event->position().toPoint()), false);
    }
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        autoScroll_.stop();
        tellSelection();
    }
    event->accept();
}

void GridBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selectWordAt(positionAt(event->position().toPoint()));
    selecting_ = true;
    wordSelecting_ = true;
    tripleClickPoint_ = event->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    event->accept();
}

void GridBox::setHistoryActions(QAction* undo, QAction* redo) {
    undo_ = undo;
    redo_ = redo;
}

QMenu* GridBox::createContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("gridBoxMenu");
    const auto add = [&](const QString& caption, QKeySequence::StandardKey key, bool enabled, auto&& done) {
        QAction* action = menu->addAction(caption, this, done);
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    const bool editable = !readOnly_;
    if (editable && undo_ && redo_) {
        menu->addAction(undo_.data());
        menu->addAction(redo_.data());
        menu->addSeparator();
    }
    if (editable) {
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (editable) {
        add(tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { paste(); });
        add(tr("Delete"), QKeySequence::Delete, hasSelection(), [this] { insertText(QString()); });
    }
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, text_.size() > 0, [this] { selectAll(); });
    return menu;
}

void GridBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// ---- drops: a text dropped on the box is typed where it falls

void GridBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!readOnly_ && event->mimeData()->hasText()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GridBox::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // A caret of its own shows where the text would go; the cursor and the selection stay.
    dropCaret_ = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void GridBox::dragLeaveEvent(QDragLeaveEvent* event) {
    dropCaret_ = -1;
    viewport()->update();
    event->accept();
}

void GridBox::dropEvent(QDropEvent* event) {
    dropCaret_ = -1;
    viewport()->update();
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const int position = positionAt(event->position().toPoint());
    const int from = std::min(cursor_, anchor_);
    const int to = std::max(cursor_, anchor_);
    if (event->source() == this && event->dropAction() == Qt::MoveAction && hasSelection()) {
        // The selection moved inside the box: one change from the one place to the other.
        event->acceptProposedAction();
        movedHere_ = true;
        if (position >= from && position <= to) {
            return;
        }
        const QString moved = text_.text().mid(from, to - from);
        if (position < from) {
            change(position, to - position, moved + text_.text().mid(position, from - position), false,
                   position + static_cast<int>(moved.size()));
        } else {
            change(from, position - from, text_.text().mid(to, position - to) + moved, false, position);
        }
    } else {
        moveCursor(position, false);
        insertText(event->mimeData()->text());
        event->acceptProposedAction();
    }
    setFocus(Qt::MouseFocusReason);
}

void GridBox::dragSelection() {
    auto* dragged = new QMimeData;
    dragged->setText(selectedText());
    auto* drag = new QDrag(this);
    drag->setMimeData(dragged);
    movedHere_ = false;
    const Qt::DropAction done =
        drag->exec(readOnly_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Moved to another box: it is gone from here.
    if (done == Qt::MoveAction && !movedHere_ && !readOnly_) {
        insertText(QString());
    }
}

}  // namespace toval
