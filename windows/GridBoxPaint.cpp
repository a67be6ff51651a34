// The grid box's picture: only the lines and the columns the viewport shows, each code in the colour
// of its meaning, over the marks of the lines.
#include "GridBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "GridBoxText.h"
#include "GridColors.h"

namespace toval {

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
        // A line partly inside the area is painted whole. Lines wholly above it are skipped, and
        // the first one below ends the loop.
        if (y + lineHeight_ > area.top()) {
            paintLine(painter, line, y, area);
        }
    }
}

void GridBox::paintLine(QPainter& painter, int line, int y, const QRect& area) {
    const int scroll = horizontalScrollBar()->value();
    const qreal left = Margin - scroll;
    const int start = lineStart(line);
    const QStringView text = text_.lineView(line);
    const QPalette& colours = palette();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;

    // A mark fills the line from the text's left edge to the box's right margin.
    const auto mark = marks_.find(line);
    if (mark != marks_.end()) {
        // The wider of viewport and widest line counts, so a mark still reaches across after
        // scrolling sideways. With a viewport of 400 and a widest line of 1000 it is 1002 wide.
        const qreal right =
            left + std::max<qreal>(viewport()->width(), widestLine_ + 2 * Margin) - 2 * Margin + 2;
        painter.fillRect(QRectF(left, y, right - left, lineHeight_), MarkColor(mark->second.mark));
    }

    // Columns relative to this line, which may fall outside it. For a line of 5 characters
    // starting at 10, a selection from 8 to 20 gives -2 and 10: every character is selected, and
    // the line end too.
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
    // The loop runs one past the last character, so that the input method's text is also drawn
    // when the cursor stands at the line's end.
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
        // The width is asked for at the x the character would have without the input method's
        // text. With 30 of such text at column 4, characters from column 4 on are measured 30
        // further left than they are drawn.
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
            // Filled before the run holding this character is drawn, so the highlight lies under
            // the letters.
            painter.fillRect(QRectF(at, y, width, lineHeight_), colours.brush(group, QPalette::Highlight));
        }
        const QColor colour = selected ? colours.color(group, QPalette::HighlightedText)
                                       : MeaningColor(MeaningOf(grid_, text[i]));
        // A tab shows only its background. The run must end here, because the text after the tab
        // starts at an x of its own.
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
    // The last run is still waiting when the loop ends.
    flush();
    // The line end, when selected, shows as half a cell.
    if (selectionFrom <= size && selectionTo > size && line + 1 < lineCount()) {
        const qreal at = left + x;
        // When the loop stopped early at the right edge, x is already past the area, so no half
        // cell lands in the middle of a long line.
        if (at <= area.right()) {
            painter.fillRect(QRectF(at, y, advance_ / 2, lineHeight_),
                             colours.brush(group, QPalette::Highlight));
        }
    }

    if (cursorLine && caretShown_ && hasFocus()) {
        painter.fillRect(cursorRect(), colours.color(group, QPalette::Text));
    }
    // A negative dropCaret_ means no text is being dragged over the box.
    if (dropCaret_ >= 0 && lineOf(dropCaret_) == line) {
        const qreal at = left + columnX(line, dropCaret_ - start);
        painter.fillRect(QRect(qRound(at), y, 1, cursorRect().height()),
                         colours.color(group, QPalette::Text));
    }
}

}  // namespace toval
