#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "Bubbles.h"

#include "SurfaceView.h"

namespace toval {

// The stage Picture1: the room's surface on screen, and the keyboard and mouse of the room. A key that
// goes down gives KeyDown with its code, once more at every auto-repeat; a key that comes up gives
// KeyUp, except the releases that auto-repeat puts between its repeats, so a held key comes up once,
// at its real release. Where the window system sends those releases unflagged (an X server without
// detectable auto-repeat), a release waits for the judge's verdict (X11AutoRepeat.h). Tab still moves
// the focus on, as it does from every control of a window.
//
// Over the picture of the surface it can draw an outline, the tile under the pointer, and the speech
// bubbles over the character, on the screen only: the surface itself never holds them.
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

    // The view the bubbles lie in: the drawing area, (0, 0) at its top left.
    QRect bubbleView() const;
    // Draws these speech bubbles (placed in bubbleView()) over the picture, on the screen only. Answers
    // the region of the widget to paint again: the rectangles of the bubbles that came, went, moved or
    // faded, nothing else; the caller paints it, at once or later.
    QRegion PlaceBubbles(std::vector<PlacedBubble> bubbles);
    const std::vector<PlacedBubble>& bubbles() const { return bubbles_; }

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
    // A release that came before the judge could tell whether it is half of a repeat.
    struct PendingRelease {
        quint32 keycode;  // the X key
        quint64 time;     // the X time
        int code;         // the room's key code
    };

    // Whether the judge found the pending release to be half of a repeat. A release it knows nothing
    // of did not come from the X server, and is real.
    bool pendingReleaseIsRepeat() const;
    // Hands the pending release to the room unless it is half of a repeat.
    void settleRelease();
    // `event` came while a release was pending, so the judge has seen what followed that release.
    // Settles it, and tells whether `event` was put back in the event queue to come after its action.
    bool settleReleaseBefore(const QKeyEvent& event);
    // The widget's rectangle of the outline at `place`, inside the drawing area.
    QRect outlineRect(QPoint place) const;

    std::optional<PendingRelease> pendingRelease_;
    QImage outlinePicture_;
    std::optional<QPoint> outlinePlace_;
    std::vector<PlacedBubble> bubbles_;
};

}  // namespace toval
