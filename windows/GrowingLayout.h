#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace toval {

// Controls placed by hand for a window's first size, and how each follows the window's right and
// bottom edges when the window is made larger: it stays, moves with an edge, or stretches with it. At
// the first size every control is exactly where it was placed.
class GrowingLayout {
public:
    // How a control follows the window's edges; any of them together.
    enum Follow {
        Stays = 0,
        MovesRight = 1,  // keeps its distance from the right edge
        MovesDown = 2,   // keeps its distance from the bottom edge
        GrowsWide = 4,   // its right side keeps its distance from the right edge
        GrowsTall = 8,   // its bottom side keeps its distance from the bottom edge
        GrowsBoth = GrowsWide | GrowsTall,
    };

    // The window's first size, which every control was placed for.
    explicit GrowingLayout(QSize first) : first_(first) {}

    // Adds a control at its present place; returns it.
    template <typename W>
    W* add(W* control, int follow) {
        controls_.push_back({control, control->geometry(), follow});
        return control;
    }

    // Places every control for the window's new size.
    void apply(QSize size) const;

    // Where a control placed at `first` for the first size lies at `size`.
    QRect placeAt(const QRect& first, int follow, QSize size) const;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect first;
        int follow;
    };
    QSize first_;
    std::vector<Control> controls_;
};

}  // namespace toval
