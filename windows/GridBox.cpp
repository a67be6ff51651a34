#include "GridBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

#include "GridFont.h"

namespace toval {

GridBox::GridBox(QWidget* parent, const QRect& geometry) : QPlainTextEdit(parent) {
    setGeometry(geometry);
    setFont(GridFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // The marks follow the lines as they are typed; the window puts new ones after each change.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &GridBox::tellCursorPlace);
    // A row too long for the box brings a scroll bar, which takes height from the lines.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &GridBox::showWholeLines);
}

void GridBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    showWholeLines();
}

void GridBox::showWholeLines() {
    // The lines below the document's margin fill the box in whole lines: what is left over at the
    // bottom stays empty rather than showing the top half of the next line.
    const int line = QFontMetrics(font()).lineSpacing();
    const int margin = static_cast<int>(document()->documentMargin());
    const int scrollBar =
        horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->sizeHint().height() : 0;
    const int height = contentsRect().height() - scrollBar - margin;
    const int leftOver = line > 0 && height > line ? height % line : 0;
    if (viewportMargins().bottom() != leftOver) {
        setViewportMargins(0, 0, 0, leftOver);
    }
}

void GridBox::replaceRange(int from, int count, const QString& text) {
    QTextDocument& doc = *document();
    const int lines = doc.blockCount();
    // The document's last position is the end of its last line; the room's text ends there too.
    const int end = doc.characterCount() - 1;
    from = std::clamp(from, 0, end);
    count = std::clamp(count, 0, end - from);
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    // Inside the edit block the cursor's moves lay out no line to find where they are.
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(from + count, QTextCursor::KeepAnchor);
    if (text.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    // The marks follow the lines of the text: with lines added or taken they go back on theirs.
    if (doc.blockCount() != lines) {
        showMarks();
    }
}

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
    showMarks();
}

QString GridBox::markText(int line) const {
    const auto found = marks_.find(line);
    return found == marks_.end() ? QString() : found->second.text;
}

void GridBox::showMarks() {
    QList<QTextEdit::ExtraSelection> selections;
    for (const auto& [line, mark] : marks_) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid()) {
            continue;
        }
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.format.setBackground(MarkColor(mark.mark));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections.append(selection);
    }
    setExtraSelections(selections);
}

bool GridBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint inViewport = viewport()->mapFrom(this, help->pos());
        const QString text = markText(cursorForPosition(inViewport).blockNumber());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QPlainTextEdit::event(event);
}

void GridBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the text the desktop has selected, at the pointer. Qt's own paste of
    // the selection ends the program when no window holds one (it reads a selection that is gone),
    // so the box pastes its plain text itself.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        if (isReadOnly()) {
            return;
        }
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!text.isEmpty()) {
            setTextCursor(cursorForPosition(event->position().toPoint()));
            insertPlainText(text);
        }
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void GridBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit focusChanged(true);
    tellCursorPlace();
}

void GridBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit focusChanged(false);
}

void GridBox::tellCursorPlace() {
    if (hasFocus()) {
        // A column counts the cells of the row, which are the text's 16-bit units.
        const QTextCursor cursor = textCursor();
        emit cursorPlaceChanged(cursor.blockNumber() + 1, cursor.positionInBlock() + 1);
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
