#pragma once

#include "SurfaceView.h"

namespace toval {

// The stage Picture1: the room's surface on screen, and the keyboard of the room. A key that goes
// down gives KeyDown with its code, once more at every auto-repeat; a key that comes up gives KeyUp,
// except the releases that auto-repeat puts between its repeats, so a held key comes up once, at its
// real release. Tab still moves the focus on, as it does from every control of a window.
class StageView : public SurfaceView {
    Q_OBJECT
public:
    explicit StageView(QWidget* parent);

signals:
    void KeyDown(int KeyCode);
    void KeyUp(int KeyCode);
    void MouseMove();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace toval
