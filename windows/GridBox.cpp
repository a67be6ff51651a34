#include "GridBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "GridBoxText.h"
#include "GridColors.h"
#include "GridFont.h"

namespace toval {

namespace {

// A tab goes to the next multiple of this many pixels, as in any text box.
constexpr qreal TabStop = 80;
// A horizontal scroll bar step, in pixels; a vertical one is a line.
constexpr int SidewaysStep = 20;

}  // namespace

GridBox::GridBox(QWidget* parent, const QRect& geometry, GridName grid)
    : QAbstractScrollArea(parent), grid_(grid) {
    setGeometry(geometry);
    setFont(GridFont());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    horizontalScrollBar()->setSingleStep(SidewaysStep);
    verticalScrollBar()->setSingleStep(1);
    // A row too long for the box brings a scroll bar, which takes height from the lines.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &GridBox::showWholeLines);
    changeEvent(nullptr);
}

// ---- the text

void GridBox::setText(const QString& text) {
    change(0, text_.size(), text, false, 0);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void GridBox::replaceRange(int from, int count, const QString& text) {
    from = std::clamp(from, 0, text_.size());
    count = std::clamp(count, 0, text_.size() - from);
    change(from, count, text, true);
}

void GridBox::insertText(const QString& text) {
    if (readOnly_) {
        return;
    }
    const int from = std::min(cursor_, anchor_);
    const int count = std::abs(cursor_ - anchor_);
    const QString boxedText = BoxedText(text);
    change(from, count, boxedText, false, from + static_cast<int>(boxedText.size()));
}

void GridBox::change(int from, int count, const QString& text, bool keepPlaces, int cursor) {
    const QString added = BoxedText(text);
    if (count == 0 && added.isEmpty()) {
        return;
    }
    const int delta = static_cast<int>(added.size()) - count;
    // A place in the text follows the change: before it it stays, after it it moves by the change's
    // length, inside what was taken away it goes to the end of what came.
    const auto follow = [&](int place) {
        if (place < from) {
            return place;
        }
        return place >= from + count ? place + delta : from + static_cast<int>(added.size());
    };
    // A mark keeps to the start of its line, as such a place.
    std::vector<std::pair<int, LineMark>> placed;
    for (auto& [line, mark] : marks_) {
        if (line < lineCount()) {
            placed.emplace_back(follow(lineStart(line)), std::move(mark));
        }
    }
    text_.replace(from, count, added);
    marks_.clear();
    for (auto& [place, mark] : placed) {
        marks_.emplace(lineOf(place), std::move(mark));
    }

    const int oldCursor = cursor_;
    if (keepPlaces) {
        cursor_ = follow(cursor_);
        anchor_ = follow(anchor_);
    } else {
        cursor_ = anchor_ = std::clamp(cursor, 0, text_.size());
    }
    columnX_ = -1;
    measureLines();
    updateScrollBars();
    if (!keepPlaces) {
        // What was typed, pasted or dropped is in sight, the caret lit.
        ensureCursorVisible();
        restartBlink();
    }
    viewport()->update();
    emit textChanged();
    if (cursor_ != oldCursor) {
        emit cursorPositionChanged();
    }
    tellCursorPlace();
    updateMicroFocus();
}

void GridBox::measureLines() {
    widestLine_ = 0;
    const QString& text = text_.text();
    for (int line = 0; line < lineCount(); ++line) {
        const int start = lineStart(line);
        const int end = text_.lineEnd(line);
        qreal x = 0;
        const QStringView row = QStringView(text).mid(start, end - start);
        for (int i = 0; i < end - start; ++i) {
            x += advanceOf(row, i, x);
        }
        widestLine_ = std::max(widestLine_, x);
    }
}

// ---- places in the text

qreal GridBox::advanceOf(QStringView line, int column, qreal x) const {
    const QChar c = line[column];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
        return advance_;
    }
    if (c == u'\t') {
        return (std::floor(x / TabStop) + 1) * TabStop - x;
    }
    if (c.isHighSurrogate() && column + 1 < line.size() && line[column + 1].isLowSurrogate()) {
        return QFontMetricsF(font()).horizontalAdvance(line.mid(column, 2).toString());
    }
    if (c.isLowSurrogate() && column > 0 && line[column - 1].isHighSurrogate()) {
        return 0;
    }
    // Any other character is measured once; a row of accents costs what a row of codes does.
    const auto known = advances_.find(c.unicode());
    if (known != advances_.end()) {
        return known->second;
    }
    return advances_.emplace(c.unicode(), QFontMetricsF(font()).horizontalAdvance(c)).first->second;
}

qreal GridBox::columnX(int line, int column) const {
    const QString text = text_.line(line);
    qreal x = 0;
    for (int i = 0; i < column && i < text.size(); ++i) {
        x += advanceOf(text, i, x);
    }
    return x;
}

int GridBox::columnAt(int line, qreal x) const {
    const QString text = text_.line(line);
    qreal left = 0;
    for (int i = 0; i < text.size(); ++i) {
        const qreal width = advanceOf(text, i, left);
        if (x < left + width / 2) {
            return text[i].isLowSurrogate() && i > 0 ? i - 1 : i;
        }
        left += width;
    }
    return static_cast<int>(text.size());
}

int GridBox::topLine() const {
    return verticalScrollBar()->value();
}

QRect GridBox::lineRect(int line) const {
    return QRect(0, Margin + (line - topLine()) * lineHeight_, viewport()->width(), lineHeight_);
}

QRect GridBox::cursorRect() const {
    const int line = lineOf(cursor_);
    const qreal x = Margin - horizontalScrollBar()->value() + columnX(line, cursor_ - lineStart(line)) +
                    (preedit_.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(preedit_));
    const QFontMetrics metrics(font());
    return QRect(qRound(x), lineRect(line).top(), 1, metrics.ascent() + metrics.descent());
}

int GridBox::positionAt(QPoint point) const {
    const int line =
        std::clamp(topLine() + static_cast<int>(std::floor(qreal(point.y() - Margin) / lineHeight_)), 0,
                   lineCount() - 1);
    const qreal x = point.x() - Margin + horizontalScrollBar()->value();
    return lineStart(line) + columnAt(line, x);
}

// ---- the cursor and the selection

void GridBox::setCursorPosition(int position, bool keepAnchor) {
    moveCursor(position, keepAnchor);
}

void GridBox::moveCursor(int position, bool keepAnchor, bool keepColumnX) {
    position = std::clamp(position, 0, text_.size());
    const bool hadSelection = hasSelection();
    const int oldCursor = cursor_;
    cursor_ = position;
    if (!keepAnchor) {
        anchor_ = position;
    }
    if (!keepColumnX) {
        columnX_ = -1;
    }
    ensureCursorVisible();
    restartBlink();
    if (hadSelection || hasSelection()) {
        viewport()->update();
    }
    if (cursor_ != oldCursor) {
        emit cursorPositionChanged();
        tellCursorPlace();
    }
    updateMicroFocus();
}

QString GridBox::selectedText() const {
    return text_.text().mid(std::min(cursor_, anchor_), std::abs(cursor_ - anchor_));
}

void GridBox::selectAll() {
    anchor_ = 0;
    moveCursor(text_.size(), true);
    tellSelection();
}

void GridBox::tellSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void GridBox::copy() const {
    if (hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void GridBox::cut() {
    if (hasSelection() && !readOnly_) {
        copy();
        insertText(QString());
    }
}

void GridBox::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) {
        insertText(text);
    }
}

void GridBox::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

void GridBox::ensureCursorVisible() {
    const int line = lineOf(cursor_);
    const int shown = std::max(1, (viewport()->height() - Margin) / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    if (line < vertical->value()) {
        vertical->setValue(line);
    } else if (line >= vertical->value() + shown) {
        vertical->setValue(line - shown + 1);
    }
    QScrollBar* sideways = horizontalScrollBar();
    const int x = qRound(Margin + columnX(line, cursor_ - lineStart(line)));
    if (x < sideways->value() + Margin) {
        sideways->setValue(x - Margin);
    } else if (x + 1 > sideways->value() + viewport()->width() - Margin) {
        sideways->setValue(x + 1 + Margin - viewport()->width());
    }
}

void GridBox::selectWordAt(int position) {
    const auto [from, to] = text_.wordAround(position);
    anchor_ = from;
    moveCursor(to, from != to);
    wordAnchorEnd_ = to;
    tellSelection();
}

void GridBox::pageBy(int lines, bool keepAnchor) {
    const int line = lineOf(cursor_);
    const int target = std::clamp(line + lines, 0, lineCount() - 1);
    const qreal x = columnX_ >= 0 ? columnX_ : columnX(line, cursor_ - lineStart(line));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
    moveCursor(lineStart(target) + columnAt(target, x), keepAnchor, true);
    columnX_ = x;
}

void GridBox::deleteBack() {
    if (hasSelection()) {
        insertText(QString());
    } else if (cursor_ > 0) {
        const int from = text_.previousCharacter(cursor_);
        change(from, cursor_ - from, QString(), false, from);
    }
}

void GridBox::deleteForward() {
    if (hasSelection()) {
        insertText(QString());
    } else if (cursor_ < text_.size()) {
        change(cursor_, text_.nextCharacter(cursor_) - cursor_, QString(), false, cursor_);
    }
}

// ---- the keyboard

bool GridBox::isEditingKey(QKeyEvent* event) const {
    using K = QKeySequence;
    static const K::StandardKey keys[] = {
        K::Copy,
        K::Cut,
        K::Paste,
        K::Delete,
        K::Backspace,
        K::DeleteStartOfWord,
        K::DeleteEndOfWord,
        K::DeleteEndOfLine,
        K::DeleteCompleteLine,
        K::InsertParagraphSeparator,
        K::InsertLineSeparator,
        K::SelectAll,
        K::Deselect,
        K::MoveToNextChar,
        K::MoveToPreviousChar,
        K::MoveToNextWord,
        K::MoveToPreviousWord,
        K::MoveToNextLine,
        K::MoveToPreviousLine,
        K::MoveToNextPage,
        K::MoveToPreviousPage,
        K::MoveToStartOfLine,
        K::MoveToEndOfLine,
        K::MoveToStartOfBlock,
        K::MoveToEndOfBlock,
        K::MoveToStartOfDocument,
        K::MoveToEndOfDocument,
        K::SelectNextChar,
        K::SelectPreviousChar,
        K::SelectNextWord,
        K::SelectPreviousWord,
        K::SelectNextLine,
        K::SelectPreviousLine,
        K::SelectNextPage,
        K::SelectPreviousPage,
        K::SelectStartOfLine,
        K::SelectEndOfLine,
        K::SelectStartOfBlock,
        K::SelectEndOfBlock,
        K::SelectStartOfDocument,
        K::SelectEndOfDocument,
    };
    for (const K::StandardKey key : keys) {
        if (event->matches(key)) {
            return true;
        }
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        return true;
    }
    const QString text = event->text();
    return !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

bool GridBox::handleKey(QKeyEvent* event) {
    using K = QKeySequence;
    const auto is = [event](K::StandardKey key) { return event->matches(key); };
    const int line = lineOf(cursor_);
    const int start = lineStart(line);
    const int end = start + lineLength(line);
    const int shown = std::max(1, (viewport()->height() - Margin) / lineHeight_);
    const auto lineStep = [&](int by, bool keep) {
        const int target = line + by;
        if (target < 0 || target >= lineCount()) {
            // Up on the first line and Down on the last stay where they are, as in any text box.
            return;
        }
        const qreal x = columnX_ >= 0 ? columnX_ : columnX(line, cursor_ - start);
        moveCursor(lineStart(target) + columnAt(target, x), keep, true);
        columnX_ = x;
    };
    const auto selected = [this](bool keep) {
        if (keep) {
            tellSelection();
        }
    };

    // Moves, and the same with the selection.
    for (const bool keep : {false, true}) {
        const auto pick = [&](K::StandardKey move, K::StandardKey select) {
            return is(keep ? select : move);
        };
        if (pick(K::MoveToNextChar, K::SelectNextChar)) {
            if (!keep && hasSelection()) {
                moveCursor(std::max(cursor_, anchor_), false);
            } else {
                moveCursor(text_.nextCharacter(cursor_), keep);
            }
        } else if (pick(K::MoveToPreviousChar, K::SelectPreviousChar)) {
            if (!keep && hasSelection()) {
                moveCursor(std::min(cursor_, anchor_), false);
            } else {
                moveCursor(text_.previousCharacter(cursor_), keep);
            }
        } else if (pick(K::MoveToNextWord, K::SelectNextWord)) {
            moveCursor(text_.wordEndAfter(cursor_), keep);
        } else if (pick(K::MoveToPreviousWord, K::SelectPreviousWord)) {
            moveCursor(text_.wordStartBefore(cursor_), keep);
        } else if (pick(K::MoveToNextLine, K::SelectNextLine)) {
            lineStep(1, keep);
        } else if (pick(K::MoveToPreviousLine, K::SelectPreviousLine)) {
            lineStep(-1, keep);
        } else if (pick(K::MoveToNextPage, K::SelectNextPage)) {
            pageBy(shown, keep);
        } else if (pick(K::MoveToPreviousPage, K::SelectPreviousPage)) {
            pageBy(-shown, keep);
        } else if (pick(K::MoveToStartOfLine, K::SelectStartOfLine) ||
                   pick(K::MoveToStartOfBlock, K::SelectStartOfBlock)) {
            moveCursor(start, keep);
        } else if (pick(K::MoveToEndOfLine, K::SelectEndOfLine) ||
                   pick(K::MoveToEndOfBlock, K::SelectEndOfBlock)) {
            moveCursor(end, keep);
        } else if (pick(K::MoveToStartOfDocument, K::SelectStartOfDocument)) {
            moveCursor(0, keep);
        } else if (pick(K::MoveToEndOfDocument, K::SelectEndOfDocument)) {
            moveCursor(text_.size(), keep);
        } else {
            continue;
        }
        selected(keep);
        return true;
    }

    if (is(K::SelectAll)) {
        selectAll();
    } else if (is(K::Deselect)) {
        moveCursor(cursor_, false);
    } else if (is(K::Copy)) {
        copy();
    } else if (readOnly_) {
        return false;
    } else if (is(K::Cut)) {
        cut();
    } else if (is(K::Paste)) {
        // Ctrl+Shift+Insert pastes the desktop's selected text, where the desktop has one.
        if (event->key() == Qt::Key_Insert &&
            event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
            QGuiApplication::clipboard()->supportsSelection()) {
            insertText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        } else {
            paste();
        }
    } else if (is(K::Delete)) {
        deleteForward();
    } else if (is(K::Backspace) ||
               (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))) {
        deleteBack();
    } else if (is(K::DeleteStartOfWord)) {
        if (!hasSelection()) {
            anchor_ = text_.wordStartBefore(cursor_);
        }
        insertText(QString());
    } else if (is(K::DeleteEndOfWord)) {
        if (!hasSelection()) {
            anchor_ = text_.wordEndAfter(cursor_);
        }
        insertText(QString());
    } else if (is(K::DeleteEndOfLine)) {
        if (!hasSelection()) {
            anchor_ = end == cursor_ ? std::min(text_.size(), end + 1) : end;
        }
        insertText(QString());
    } else if (is(K::DeleteCompleteLine)) {
        anchor_ = start;
        cursor_ = std::min(text_.size(), end + 1);
        insertText(QString());
    } else if (is(K::InsertParagraphSeparator) || is(K::InsertLineSeparator)) {
        insertText(QStringLiteral("\n"));
    } else {
        const QString text = event->text();
        if (text.isEmpty() || !text[0].isPrint() || (event->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        insertText(text);
    }
    return true;
}

void GridBox::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        ensureCursorVisible();
        event->accept();
        return;
    }
    event->ignore();
}

void GridBox::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 && !hasSelection()) {
            const int line = lineOf(cursor_);
            const int from = std::clamp(cursor_ + event->replacementStart(), lineStart(line),
                                        lineStart(line) + lineLength(line));
            anchor_ = from;
            cursor_ = std::min(from + event->replacementLength(), lineStart(line) + lineLength(line));
        }
        insertText(event->commitString());
    }
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        viewport()->update();
    }
    ensureCursorVisible();
    updateMicroFocus();
    event->accept();
}

QVariant GridBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    const int line = lineOf(cursor_);
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled() && !readOnly_;
        case Qt::ImReadOnly:
            return readOnly_;
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            return cursorRect().translated(viewport()->pos());
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            return cursor_ - lineStart(line);
        case Qt::ImAnchorPosition:
            return std::clamp(anchor_ - lineStart(line), 0, lineLength(line));
        case Qt::ImSurroundingText:
            return text_.line(line);
        case Qt::ImCurrentSelection:
            return selectedText();
        case Qt::ImAbsolutePosition:
            return cursor_;
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool GridBox::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QPoint inViewport = viewport()->mapFrom(this, help->pos());
            const QString text = markText(lineOf(positionAt(inViewport)));
            if (text.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(), text, this);
            }
            return true;
        }
        case QEvent::ShortcutOverride:
            // The editing keys are the box's while it has the keyboard, as in any text box.
            if (isEditingKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QAbstractScrollArea::event(event);
}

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

// ---- focus, the caret and the scroll bars

void GridBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
    emit focusChanged(true);
    tellCursorPlace();
}

void GridBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    caretShown_ = false;
    autoScroll_.stop();
    selecting_ = false;
    viewport()->update();
    emit focusChanged(false);
}

void GridBox::restartBlink() {
    const bool wasShown = caretShown_;
    caretShown_ = hasFocus();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (caretShown_ && flash > 0) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    if (caretShown_ || wasShown) {
        viewport()->update();
    }
}

void GridBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_ && hasFocus();
        viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == autoScroll_.timerId()) {
        const int position = positionAt(dragPoint_);
        moveCursor(position, true);
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void GridBox::changeEvent(QEvent* event) {
    if (event) {
        QAbstractScrollArea::changeEvent(event);
        if (event->type() != QEvent::FontChange && event->type() != QEvent::ApplicationFontChange) {
            if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) {
                viewport()->update();
            }
            return;
        }
    }
    const QFontMetrics metrics(font());
    advances_.clear();
    advance_ = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('O'));
    ascent_ = metrics.ascent();
    lineHeight_ = std::max(1, metrics.lineSpacing());
    measureLines();
    updateScrollBars();
    showWholeLines();
    viewport()->update();
}

void GridBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    showWholeLines();
    updateScrollBars();
}

void GridBox::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    updateScrollBars();
}

void GridBox::scrollContentsBy(int, int) {
    viewport()->update();
    updateMicroFocus();
}

void GridBox::updateScrollBars() {
    const int shown = std::max(1, (viewport()->height() - Margin) / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, lineCount() - shown));
    vertical->setPageStep(shown);
    QScrollBar* sideways = horizontalScrollBar();
    const int width = viewport()->width();
    sideways->setRange(0, std::max(0, static_cast<int>(widestLine_ + 2 * Margin) - width));
    sideways->setPageStep(width);
}

void GridBox::showWholeLines() {
    // The lines below the top margin fill the box in whole lines: what is left over at the bottom
    // stays empty rather than showing the top half of the next line.
    const int scrollBar =
        horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->sizeHint().height() : 0;
    const int height = contentsRect().height() - scrollBar - Margin;
    const int leftOver = height > lineHeight_ ? height % lineHeight_ : 0;
    if (viewportMargins().bottom() != leftOver) {
        setViewportMargins(0, 0, 0, leftOver);
    }
}

void GridBox::tellCursorPlace() {
    if (hasFocus()) {
        // A column counts the cells of the row, which are the text's 16-bit units.
        const int line = lineOf(cursor_);
        emit cursorPlaceChanged(line + 1, cursor_ - lineStart(line) + 1);
    }
}

// ---- the marks

QColor GridBox::MarkColor(Mark mark) {
    return mark == Mark::Misfit ? QColor(255, 196, 196) : QColor(255, 240, 170);
}

void GridBox::setMarks(std::map<int, LineMark> marks) {
    if (marks.size() == marks_.size() &&
        std::equal(marks.begin(), marks.end(), marks_.begin(), [](const auto& a, const auto& b) {
            return a.first == b.first && a.second.mark == b.second.mark && a.second.text == b.second.text;
        })) {
        return;
    }
    marks_ = std::move(marks);
    viewport()->update();
}

QString GridBox::markText(int line) const {
    const auto found = marks_.find(line);
    return found == marks_.end() ? QString() : found->second.text;
}

// ---- painting: only the lines and the columns the viewport shows

void GridBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.setFont(font());
    const int top = topLine();
    for (int line = top; line < lineCount(); ++line) {
        const int y = Margin + (line - top) * lineHeight_;
        if (y > area.bottom()) {
            break;
        }
        if (y + lineHeight_ > area.top()) {
            paintLine(painter, line, y, area);
        }
    }
}

void GridBox::paintLine(QPainter& painter, int line, int y, const QRect& area) {
    const int scroll = horizontalScrollBar()->value();
    const qreal left = Margin - scroll;
    const int start = lineStart(line);
    const QString text = text_.line(line);
    const QPalette& colours = palette();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;

    // A mark fills the line from the text's left edge to the box's right margin.
    const auto mark = marks_.find(line);
    if (mark != marks_.end()) {
        const qreal right =
            left + std::max<qreal>(viewport()->width(), widestLine_ + 2 * Margin) - 2 * Margin + 2;
        painter.fillRect(QRectF(left, y, right - left, lineHeight_), MarkColor(mark->second.mark));
    }

    const int selectionFrom = std::min(cursor_, anchor_) - start;
    const int selectionTo = std::max(cursor_, anchor_) - start;
    const bool cursorLine = lineOf(cursor_) == line;
    const int cursorColumn = cursor_ - start;
    const qreal preeditWidth =
        cursorLine && !preedit_.isEmpty() ? QFontMetricsF(font()).horizontalAdvance(preedit_) : 0;

    // Runs of one colour are drawn at once; the columns left and right of the viewport are passed over.
    QString run;
    qreal runX = 0;
    QColor runColour;
    const auto flush = [&] {
        if (!run.isEmpty()) {
            painter.setPen(runColour);
            painter.drawText(QPointF(runX, y + ascent_), run);
            run.clear();
        }
    };
    qreal x = 0;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i <= size; ++i) {
        if (cursorLine && i == cursorColumn && preeditWidth > 0) {
            flush();
            const qreal at = left + x;
            QFont underlined = font();
            underlined.setUnderline(true);
            painter.setFont(underlined);
            painter.setPen(colours.color(group, QPalette::Text));
            painter.drawText(QPointF(at, y + ascent_), preedit_);
            painter.setFont(font());
            x += preeditWidth;
        }
        if (i == size) {
            break;
        }
        const qreal width = advanceOf(text, i, x - preeditWidth * (cursorLine && i >= cursorColumn ? 1 : 0));
        const qreal at = left + x;
        x += width;
        if (at + width < area.left() - advance_) {
            continue;
        }
        if (at > area.right() + advance_) {
            break;
        }
        const bool selected = i >= selectionFrom && i < selectionTo;
        if (selected) {
            painter.fillRect(QRectF(at, y, width, lineHeight_), colours.brush(group, QPalette::Highlight));
        }
        const QColor colour = selected ? colours.color(group, QPalette::HighlightedText)
                                       : MeaningColor(MeaningOf(grid_, text[i]));
        if (text[i] == u'\t') {
            flush();
            continue;
        }
        if (run.isEmpty() || colour != runColour) {
            flush();
            runX = at;
            runColour = colour;
        }
        run += text[i];
    }
    flush();
    // The line end, when selected, shows as half a cell.
    if (selectionFrom <= size && selectionTo > size && line + 1 < lineCount()) {
        const qreal at = left + x;
        if (at <= area.right()) {
            painter.fillRect(QRectF(at, y, advance_ / 2, lineHeight_),
                             colours.brush(group, QPalette::Highlight));
        }
    }

    if (cursorLine && caretShown_ && hasFocus()) {
        painter.fillRect(cursorRect(), colours.color(group, QPalette::Text));
    }
    if (dropCaret_ >= 0 && lineOf(dropCaret_) == line) {
        const qreal at = left + columnX(line, dropCaret_ - start);
        painter.fillRect(QRect(qRound(at), y, 1, cursorRect().height()),
                         colours.color(group, QPalette::Text));
    }
}

std::map<int, GridBox::LineMark> GridMarks(const std::vector<Misfit>& misfits, GridName grid) {
    std::map<int, GridBox::LineMark> marks;
    for (const Misfit& misfit : misfits) {
        if (misfit.kind == Misfit::Kind::ColorNotThreeNumbers || misfit.grid != grid) {
            continue;
        }
        const GridBox::Mark kind = misfit.refusesRun() ? GridBox::Mark::Misfit : GridBox::Mark::Notice;
        const QString text = QString::fromStdString(DescribeMisfit(misfit));
        const auto [place, added] = marks.try_emplace(misfit.row - 1, GridBox::LineMark{kind, text});
        if (!added) {
            place->second.text += u'\n' + text;
            if (kind == GridBox::Mark::Misfit) {
                place->second.mark = kind;
            }
        }
    }
    return marks;
}

}  // namespace toval
