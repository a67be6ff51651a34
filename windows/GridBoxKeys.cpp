// The grid box's keys: typing, moving the cursor, the standard keys of a text box, and text from an
// input method.
#include "GridBox.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolTip>

#include <algorithm>

#include "GridBoxText.h"

namespace toval {

// ---- the keyboard

bool GridBox::isEditingKey(QKeyEvent* event) const {
    using K = QKeySequence;
    // These must cover the standard keys handleKey acts on: one missing here could go to a window
    // shortcut bound to the same keys. Undo and Redo are not listed, so they are left to such
    // shortcuts.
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
    // Shift+Backspace counts as a plain Backspace, here and in handleKey.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        return true;
    }
    // Only the first character of the typed text is looked at. handleKey ends with the same test,
    // so the two must change together.
    const QString text = event->text();
    return !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

// Returns true when the key was used. The order of the tests matters: moves, then the keys that
// leave the text alone, then the read-only stop, then the edits, and last plain typing, which
// takes what no standard key claimed.
bool GridBox::handleKey(QKeyEvent* event) {
    using K = QKeySequence;
    const auto is = [event](K::StandardKey key) { return event->matches(key); };
    const int line = lineOf(cursor_);
    const int start = lineStart(line);
    const int end = start + lineLength(line);
    const int shown = std::max(1, (viewport()->height() - Margin) / lineHeight_);
    // Up and Down aim at an x, not at a column number. columnX_ holds that x, or a negative number
    // when there is none; it is read before the move and written back after it, so a walk from a
    // long line through a short one comes out at the old x.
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
        // The chain runs twice, first with the Move keys, then with the Select keys, which keep
        // the anchor. Shift+Right finds nothing in the first pass and matches in the second.
        const auto pick = [&](K::StandardKey move, K::StandardKey select) {
            return is(keep ? select : move);
        };
        if (pick(K::MoveToNextChar, K::SelectNextChar)) {
            // Without Shift a selection collapses towards the arrow, with no further step: for
            // cursor 3 and anchor 7, Right goes to 7 and Left to 3.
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
            // Line and block share one target, the line's first position, even when the line
            // begins with spaces.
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
        // A move to where the cursor already is, without keeping the anchor, drops the selection.
        moveCursor(cursor_, false);
    } else if (is(K::Copy)) {
        copy();
    } else if (readOnly_) {
        // Everything below changes the text. False makes keyPressEvent ignore the key.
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
        // The word deletions stretch a selection from the cursor and replace it with nothing; a
        // selection already there is what goes instead. In "foo bar" with the cursor at 7 the
        // anchor becomes 4, and "bar" goes.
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
            // At the line's end this takes the line feed and so joins the next line. For a line
            // from 10 to 13, cursor 11 deletes up to 13 and cursor 13 deletes up to 14. At the end
            // of the text nothing is selected.
            anchor_ = end == cursor_ ? std::min(text_.size(), end + 1) : end;
        }
        insertText(QString());
    } else if (is(K::DeleteCompleteLine)) {
        // Any selection is overridden: the line goes with its line feed. The last line has none,
        // so in "ab\ncd" deleting "cd" leaves "ab\n" with an empty last line.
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
            // The replaced part is given relative to the cursor and is held inside the cursor's
            // line. On a line from 10 to 20 with the cursor at 12, start -5 and length 4 give 7,
            // raised to 10, and select 10 to 14 for insertText to replace.
            const int line = lineOf(cursor_);
            const int from = std::clamp(cursor_ + event->replacementStart(), lineStart(line),
                                        lineStart(line) + lineLength(line));
            anchor_ = from;
            cursor_ = std::min(from + event->replacementLength(), lineStart(line) + lineLength(line));
        }
        insertText(event->commitString());
    }
    // The unfinished text never enters text_; paintLine draws it at the cursor. An event with an
    // empty one clears it.
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        viewport()->update();
    }
    ensureCursorVisible();
    updateMicroFocus();
    event->accept();
}

QVariant GridBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the cursor's line as the whole surrounding text, so cursor and anchor
    // are given as columns in it. On a line starting at 10, cursor 13 gives 3, and an anchor at 4
    // is clamped to 0.
    const int line = lineOf(cursor_);
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled() && !readOnly_;
        case Qt::ImReadOnly:
            return readOnly_;
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            // The rectangle is in the viewport's coordinates, and the query wants the box's own.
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
                // Hides a tip left from another line when this one has no text to show.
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
                // An accepted override makes Qt send the key on as an ordinary key press, which
                // reaches handleKey, instead of firing a shortcut.
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QAbstractScrollArea::event(event);
}

}  // namespace toval
