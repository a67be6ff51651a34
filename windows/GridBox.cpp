/*
 * Keeps a grid's text, caret, selection, line marks and scroll bars in step with one another. The
 * edits here go through change(), which carries marks and places over to the new text, while moves
 * of the caret alone go through moveCursor(), which scrolls to it and restarts its blinking. Both
 * rest on the widths and heights that changeEvent() takes from the font. The vertical scroll value
 * is a line number and the sideways one is in pixels, and the conversions between places and
 * points depend on that. GridMarks() builds the marks that setMarks() takes.
 */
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
    // A null event stands for a change of font: it fills in the metrics that painting and
    // scrolling need, even if setFont() above sent no event.
    changeEvent(nullptr);
}

// ---- the text

void GridBox::setText(const QString& text) {
    change(0, text_.size(), text, false, 0);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Unlike insertText(), this also works on a read-only box, and it neither scrolls to the caret nor
// relights it. The start is clamped first because the limit of the count depends on it.
void GridBox::replaceRange(int from, int count, const QString& text) {
    from = std::clamp(from, 0, text_.size());
    count = std::clamp(count, 0, text_.size() - from);
    change(from, count, text, true);
}

// An empty text deletes the selection, which is how cut() and the delete keys use it.
void GridBox::insertText(const QString& text) {
    if (readOnly_) {
        return;
    }
    const int from = std::min(cursor_, anchor_);
    const int count = std::abs(cursor_ - anchor_);
    // The caret's new place is counted in the boxed text, since that is what gets stored. change()
    // boxes it once more, so the place holds only while boxing a second time leaves the length
    // alone.
    const QString boxedText = BoxedText(text);
    change(from, count, boxedText, false, from + static_cast<int>(boxedText.size()));
}

// The order matters: the marks' places and the old widths are read while the line starts still
// describe the old text, and the signals go out once text, marks, caret and scroll bars agree
// again.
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
    // The widest line changes only where the change is, unless the change took it away.
    const bool whole = from == 0 && count == text_.size();
    const qreal widthTaken = whole ? 0 : widestOf(lineOf(from), lineOf(from + count));
    text_.replace(from, count, added);
    if (whole) {
        measureLines();
    } else {
        const qreal widthCame = widestOf(lineOf(from), lineOf(from + static_cast<int>(added.size())));
        // All lines are measured again only if a widest line was touched and what replaced it is
        // narrower. With a widest of 300 pixels, a line going from 120 to 130 leaves 300 standing;
        // one going from 300 to 290 may leave another line as the widest.
        if (widthTaken >= widestLine_ && widthCame < widestLine_) {
            measureLines();
        } else {
            widestLine_ = std::max(widestLine_, widthCame);
        }
    }
    marks_.clear();
    for (auto& [place, mark] : placed) {
        // If the change joins two marked lines, both places fall on one line and emplace() keeps
        // the mark that came first, the upper one.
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
    // The ranges come before ensureCursorVisible(), because a scroll bar cuts a value to its range
    // and a caret on a newly added last line would stay out of sight.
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
    // Told even if the offset is unchanged, since its row may differ: with the caret at 5 in "1 2
    // 3", replacing the first space by a line feed takes it from row 1, column 6 to row 2, column
    // 4.
    tellCursorPlace();
    updateMicroFocus();
}

void GridBox::measureLines() {
    widestLine_ = widestOf(0, lineCount() - 1);
}

qreal GridBox::widestOf(int first, int last) const {
    qreal widest = 0;
    for (int line = first; line <= last; ++line) {
        widest = std::max(widest, columnX(line, lineLength(line)));
    }
    return widest;
}

// ---- places in the text

qreal GridBox::advanceOf(QStringView line, int column, qreal x) const {
    // Printable ASCII shares one width, which holds only for a fixed-width font.
    const QChar c = line[column];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
        return advance_;
    }
    if (c == u'\t') {
        // The width depends on where the tab starts: at 100 it is 60, reaching 160, and at 80 it
        // is a full 80.
        return (std::floor(x / TabStop) + 1) * TabStop - x;
    }
    if (c.isHighSurrogate() && column + 1 < line.size() && line[column + 1].isLowSurrogate()) {
        // The first half of a surrogate pair carries the width of the whole character and the
        // second half has none, so the sum over the line comes out right.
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
    const QStringView text = text_.lineView(line);
    qreal x = 0;
    for (int i = 0; i < column && i < text.size(); ++i) {
        x += advanceOf(text, i, x);
    }
    return x;
}

int GridBox::columnAt(int line, qreal x) const {
    const QStringView text = text_.lineView(line);
    qreal left = 0;
    for (int i = 0; i < text.size(); ++i) {
        const qreal width = advanceOf(text, i, left);
        // The middle of a character divides its two sides: with a width of 8, x = 3 gives the
        // column before it and x = 4 the one after. The result never falls between the halves of a
        // surrogate pair, and a point past the end gives the line's length.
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

// Text still being composed by an input method is not part of text_, so its width is added to put
// the caret behind it.
QRect GridBox::cursorRect() const {
    const int line = lineOf(cursor_);
    const qreal x = Margin - horizontalScrollBar()->value() + columnX(line, cursor_ - lineStart(line)) +
                    (preedit_.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(preedit_));
    const QFontMetrics metrics(font());
    return QRect(qRound(x), lineRect(line).top(), 1, metrics.ascent() + metrics.descent());
}

// Rounding down matters above the text: with lines of 14 pixels, y = -3 gives -0.5 and so the line
// above the top one, where whole-number division would give the top line itself. The timer's
// scrolling during a drag upwards relies on this.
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

// Unless `keepColumnX` is set, the remembered sideways place is forgotten, so the next vertical
// move starts from the caret's own column.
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
    // The anchor is set directly, as moveCursor() with `keepAnchor` moves only the other end.
    anchor_ = 0;
    moveCursor(text_.size(), true);
    tellSelection();
}

void GridBox::tellSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only platforms with a separate selection clipboard get the text, and an empty selection
    // leaves that clipboard as it was.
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
    // Where there is no word, both ends are equal and the anchor goes along with the caret,
    // leaving no selection.
    moveCursor(to, from != to);
    wordAnchorEnd_ = to;
    tellSelection();
}

void GridBox::pageBy(int lines, bool keepAnchor) {
    const int line = lineOf(cursor_);
    const int target = std::clamp(line + lines, 0, lineCount() - 1);
    // The sideways place is read before the move and stored again after it, so paging across short
    // lines returns to the original column on a long one.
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
    // Ends a selection by mouse in progress, so that it does not go on without the focus.
    selecting_ = false;
    viewport()->update();
    emit focusChanged(false);
}

void GridBox::restartBlink() {
    const bool wasShown = caretShown_;
    caretShown_ = hasFocus();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (caretShown_ && flash > 0) {
        // The flash time covers a whole cycle, so 1000 ms toggles the caret every 500. With a time
        // of zero or less it stays lit without a timer.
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
        // Scrolls while the mouse is held still: each tick moves the caret to the text under the
        // last drag point, and moveCursor() brings it into sight.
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
    // Widths cached for the old font would misplace the caret. They are cleared before
    // measureLines(), which fills the cache again.
    advances_.clear();
    advance_ = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('O'));
    ascent_ = metrics.ascent();
    // At least 1, because the line height is used as a divisor.
    lineHeight_ = std::max(1, metrics.lineSpacing());
    measureLines();
    updateScrollBars();
    showWholeLines();
    viewport()->update();
}

void GridBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // First the bottom margin, which changes the viewport's height, then the scroll bars, which
    // are computed from that height.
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
    // The last value shows the last line at the bottom: 100 lines with 10 shown give a range of 0
    // to 90.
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
    // With 150 pixels of contents, no scroll bar and lines of 14, 146 remain below the margin: ten
    // lines and 6 left over. A box too low for one line gets no bottom margin.
    const int leftOver = height > lineHeight_ ? height % lineHeight_ : 0;
    // Setting the margins resizes the viewport and can lead back here through resizeEvent(); the
    // comparison ends that round.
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
    // Equal marks cause no repaint. The sizes are compared first because std::equal() reads as
    // many entries from marks_ as `marks` has.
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
            // Only ever raised: a notice followed by a misfit becomes a misfit, and a misfit
            // followed by a notice stays one.
            if (kind == GridBox::Mark::Misfit) {
                place->second.mark = kind;
            }
        }
    }
    return marks;
}

}  // namespace toval
