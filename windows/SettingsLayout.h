#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace toval {

// Lets the settings window grow beyond its client area of 440 x 387 pixels: the grid frame and its
// three boxes take the extra width, and the extra height in three equal parts; the colour, character
// and codes frames move right with the window's edge, the account frame and "Run" down with its bottom.
// At the default size every control keeps its place.
class SettingsLayout : public QObject {
public:
    // How a control follows the growth: how far it moves and grows, each a share of the extra width
    // (0 or 1) and of the extra height (in thirds, 0 to 3).
    struct Follow {
        int moveX = 0;
        int moveY = 0;  // thirds
        int growX = 0;
        int growY = 0;  // thirds
    };

    // Watches `client`, whose controls sit at their places for `base`.
    SettingsLayout(QWidget& client, QSize base);
    // A control of the client area and how it follows; its present geometry is its place at the base size.
    void add(QWidget* control, Follow follow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Part {
        QWidget* control;
        QRect base;
        Follow follow;
    };
    void arrange(QSize size);

    QSize base_;
    std::vector<Part> parts_;
};

}  // namespace toval
