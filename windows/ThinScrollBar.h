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

}  // namespace toval
