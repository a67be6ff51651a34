#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

#include "SurfaceView.h"

namespace toval {

// The stage Picture1: the room's surface on screen, and the keyboard and mouse of the room. A key that
// goes down gives KeyDown with its code, once more at every auto-repeat; a key that comes up gives
// KeyUp, except the releases that auto-repeat puts between its repeats, so a held key comes up once,
// at its real release. Tab still moves the focus on, as it does from every control of a window.
//
// Over the picture of the surface it can draw an outline, the tile under the pointer, on the screen
// only: the surface itself never holds it.
class StageView : public SurfaceView {
    Q_OBJECT
public:
    explicit StageView(QWidget* parent);

    // The picture of the outline: opaque where it is drawn, transparent elsewhere.
    void setOutlinePicture(const QImage& picture);
    // Draws the outline with its top left at `place` of the drawing area, or no outline. Repaints only
    // the rectangles of the outline that goes and of the one that comes.
    void ShowOutline(std::optional<QPoint> place);
    std::optional<QPoint> outlinePlace() const { return outlinePlace_; }

signals:
    void KeyDown(int KeyCode);
    void KeyUp(int KeyCode);
    void MouseMove();
    // The pointer moved to a point of the drawing area (which may lie on the border or outside it while
    // a button is held).
    void PointerMoved(QPoint at);
    // The pointer left the stage.
    void PointerLeft();
    // The left button went down at a point of the drawing area.
    void LeftClicked(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The widget's rectangle of the outline at `place`, inside the drawing area.
    QRect outlineRect(QPoint place) const;

    QImage outlinePicture_;
    std::optional<QPoint> outlinePlace_;
};

}  // namespace toval
