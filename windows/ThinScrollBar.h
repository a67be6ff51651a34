#pragma once

#include <QScrollBar>

namespace toval {

// A scroll bar of the stage's view, thin and flat: a dark groove and a light handle, two rectangles.
// The desktop style's bar draws gradients and grip lines, and the view that follows a walk or a new
// room repaints the bars with every picture it shows.
class ThinScrollBar : public QScrollBar {
public:
    ThinScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The square where the stage's two thin scroll bars meet, in their groove's colour: without it the
// picture showed through between their ends.
class ThinScrollCorner : public QWidget {
public:
    explicit ThinScrollCorner(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toval
