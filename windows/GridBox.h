#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <map>
#include <vector>

#include "SettingsCheck.h"

namespace toval {

// A text box that holds a grid: a fixed-width font so that the columns of the three grids line up, no
// line wrapping (a long row scrolls sideways), and marks on the lines that do not fit, each with a
// tooltip that says why.
class GridBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // How a line is marked: one that makes "Run" refuse the room, or one it only passes over.
    enum class Mark { Misfit, Notice };
    struct LineMark {
        Mark mark;
        QString text;
    };

    GridBox(QWidget* parent, const QRect& geometry);

    // Replaces the characters [from, from + count) of the box's text by `text`, as one change: one
    // textChanged, nothing for the box's own undo (which, where the box has one, starts afresh), the
    // marks kept on their lines and the changed lines' codes coloured again. The rest of the text,
    // its colours and its layout stay as they are, so a change of a few codes in a long grid costs
    // the lines it touches.
    void replaceRange(int from, int count, const QString& text);

    // Marks the given lines (0 for the first line of the box), the marks before gone.
    void setMarks(std::map<int, LineMark> marks);
    const std::map<int, LineMark>& marks() const { return marks_; }
    // The tooltip of a line: its marks' texts, or nothing.
    QString markText(int line) const;

    // The colours of the two marks, behind the line's text.
    static QColor MarkColor(Mark mark);

signals:
    // The text cursor moved while the box has the focus: its row and column, from 1.
    void cursorPlaceChanged(int row, int column);
    // The box took or lost the keyboard focus.
    void focusChanged(bool focused);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showMarks();
    void showWholeLines();
    void tellCursorPlace();

    std::map<int, LineMark> marks_;
};

// The marks of one grid's box from the misfits of the settings: each on the line of its row, the
// texts of two on one line joined, a misfit outweighing a notice.
std::map<int, GridBox::LineMark> GridMarks(const std::vector<Misfit>& misfits, GridName grid);

}  // namespace toval
