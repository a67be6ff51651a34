#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <QString>

#include <map>
#include <unordered_map>
#include <vector>

#include "GridBoxText.h"
#include "SettingsCheck.h"

class QAction;
class QMenu;

namespace toval {

// A text box that holds a grid: a fixed-width font so that the columns of the three grids line up, no
// line wrapping (a long row scrolls sideways), each code in the colour of its meaning, and marks on
// the lines that do not fit, each with a tooltip that says why.
//
// The box holds its text as one string and where each line starts, and lays out and paints only the
// lines and columns it shows: a grid of 32,767 rows costs no more to show than one of ten.
class GridBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    // How a line is marked: one that makes "Run" refuse the room, or one it only passes over.
    enum class Mark { Misfit, Notice };
    struct LineMark {
        Mark mark;
        QString text;
    };
    // The space between the box's edge and its text, on every side.
    static constexpr int Margin = 4;

    GridBox(QWidget* parent, const QRect& geometry, GridName grid);

    // The text, its lines broken at a line feed.
    const QString& text() const { return text_.text(); }
    // Shows a new text, the cursor at its start: one change, as a paste of it all would be.
    void setText(const QString& text);
    // Replaces the characters [from, from + count) by `text` as one change; the cursor, the selection
    // and the marks keep their places in the text around it.
    void replaceRange(int from, int count, const QString& text);

    int lineCount() const { return text_.lineCount(); }
    int lineStart(int line) const { return text_.lineStart(line); }
    int lineLength(int line) const { return text_.lineLength(line); }
    // The line that holds a place of the text.
    int lineOf(int position) const { return text_.lineOf(position); }

    // The text cursor, and the other end of the selection (the same place without one).
    int cursorPosition() const { return cursor_; }
    int anchorPosition() const { return anchor_; }
    void setCursorPosition(int position, bool keepAnchor = false);
    bool hasSelection() const { return cursor_ != anchor_; }
    QString selectedText() const;
    void selectAll();
    // Types a text at the cursor in place of the selection, as the keyboard does.
    void insertText(const QString& text);
    void copy() const;
    void cut();
    void paste();
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The height of a line, and the place of a line and of the cursor in the viewport.
    int lineHeight() const { return lineHeight_; }
    int topLine() const;
    QRect lineRect(int line) const;
    QRect cursorRect() const;
    // The place of the text nearest to a point of the viewport.
    int positionAt(QPoint point) const;
    void ensureCursorVisible();

    // Marks the given lines (0 for the first line of the box), the marks before gone.
    void setMarks(std::map<int, LineMark> marks);
    const std::map<int, LineMark>& marks() const { return marks_; }
    // The tooltip of a line: its marks' texts, or nothing.
    QString markText(int line) const;

    // The colours of the two marks, behind the line's text.
    static QColor MarkColor(Mark mark);

    // The room's Undo and Redo, offered in the box's context menu.
    void setHistoryActions(QAction* undo, QAction* redo);
    QMenu* createContextMenu();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged();
    void cursorPositionChanged();
    // The text cursor moved while the box has the focus: its row and column, from 1.
    void cursorPlaceChanged(int row, int column);
    // The box took or lost the keyboard focus.
    void focusChanged(bool focused);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A change of the text; the cursor goes to `cursor` unless `keepPlaces`.
    void change(int from, int count, const QString& text, bool keepPlaces, int cursor = -1);
    // The width of the widest line, for the sideways scroll bar.
    void measureLines();
    // The width of the widest of the lines first to last.
    qreal widestOf(int first, int last) const;
    void moveCursor(int position, bool keepAnchor, bool keepColumnX = false);
    bool handleKey(QKeyEvent* event);
    bool isEditingKey(QKeyEvent* event) const;
    void deleteBack();
    void deleteForward();
    void selectWordAt(int position);
    void pageBy(int lines, bool keepAnchor);
    void dragSelection();
    void tellSelection();
    // Where a column of a line lies, from the text's left edge, and the column nearest to such a place.
    qreal columnX(int line, int column) const;
    int columnAt(int line, qreal x) const;
    qreal advanceOf(QStringView line, int column, qreal x) const;
    void updateScrollBars();
    void showWholeLines();
    void tellCursorPlace();
    void restartBlink();
    void paintLine(QPainter& painter, int line, int y, const QRect& area);

    GridName grid_;
    GridBoxText text_;
    qreal widestLine_ = 0;
    int cursor_ = 0;
    int anchor_ = 0;
    qreal columnX_ = -1;  // the place an Up or Down keeps to, -1 for the cursor's own
    QString preedit_;
    bool readOnly_ = false;
    bool caretShown_ = false;
    bool selecting_ = false;
    bool wordSelecting_ = false;
    int wordAnchorEnd_ = 0;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    QPoint dragPoint_;
    // A press on the selection that may become a drag of it, and a drop's caret while a text is
    // dragged over the box (-1 for none).
    bool dragPending_ = false;
    QPoint dragFrom_;
    bool movedHere_ = false;
    int dropCaret_ = -1;
    qreal advance_ = 0;
    mutable std::unordered_map<char16_t, qreal> advances_;
    int ascent_ = 0;
    int lineHeight_ = 1;
    std::map<int, LineMark> marks_;
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
};

// The marks of one grid's box from the misfits of the settings: each on the line of its row, the
// texts of two on one line joined, a misfit outweighing a notice.
std::map<int, GridBox::LineMark> GridMarks(const std::vector<Misfit>& misfits, GridName grid);

}  // namespace toval
