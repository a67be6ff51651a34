#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

#include "Bubbles.h"

#include "SurfaceView.h"
#include "View.h"

class QScrollBar;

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
//
// Given the session's view, it is a view over the room picture: it paints the part of the picture
// the view names at its zoom (or the whole room, scaled), with thin scroll bars where the picture is
// larger than the view. The view counts in the screen's own pixels (device pixels), so that at any
// display scale each room pixel covers whole pixels of the screen; the widget's points are the
// desktop's, as Qt gives them.
class StageView : public SurfaceView {
    Q_OBJECT
public:
    explicit StageView(QWidget* parent);

    // The view the stage shows (the session's; not owned), or nullptr to show the surface at the top
    // left of the drawing area, as a picture box.
    void setView(const View* view);
    // The whole room scaled into the view, shown while the view shows the whole room.
    void setOverview(const QImage& overview);

    // Screen pixels a point of the widget spans (the display scale).
    double ratio() const { return devicePixelRatioF(); }
    // The drawing area in screen pixels: the whole pixels inside the border. Its size is the view's.
    QRect deviceArea() const;

    // A point of the room picture as a point of the widget, at the view's camera and zoom, and back: the
    // one way between the two, for everything drawn over the stage or picked on it.
    QPointF PictureToWidget(QPoint picture) const;
    QPoint WidgetToPicture(QPointF widget) const;
    // A point of the widget as a point of the view (screen pixels from the drawing area's top left).
    QPoint WidgetToView(QPointF widget) const;

    // Brings the screen up to the view: the picture pixels `changed` (picture coordinates) where the
    // view is where it was last shown, all of it where it moved, zoomed or took another size; and with
    // them, in the same paint, the widget's region `also` (the bubbles that moved).
    void RepaintPicture(Area changed, const QRegion& also = QRegion());

    // The picture of the outline: opaque where it is drawn, transparent elsewhere.
    void setOutlinePicture(const QImage& picture);
    // Draws the outline with its top left at the point `place` of the room picture, or no outline.
    // Repaints only the rectangles of the outline that goes and of the one that comes.
    void ShowOutline(std::optional<QPoint> place);
    std::optional<QPoint> outlinePlace() const { return outlinePlace_; }
    // Draws `picture` with its top left at the room-picture point `place` in the outline's stead: what
    // an edit there would do. An empty place takes it away. Screen only, as the outline.
    void ShowGhost(std::optional<QPoint> place, const QImage& picture = QImage());
    std::optional<QPoint> ghostPlace() const { return ghostPlace_; }

    // The view the bubbles lie in, in the widget's points: the drawing area less its scroll bars, (0, 0)
    // at its top left.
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
    // A drag with the middle button, or with Space held and the left button, moved the picture by
    // `by` screen pixels; the wheel asks the same.
    void PanRequested(QPoint by);
    // Ctrl and the wheel: zoom steps in (positive) or out about a point of the view.
    void ZoomRequested(int steps, QPoint at);
    // A scroll bar moved: the view's top left to this picture point.
    void CameraRequested(QPoint topLeft);
    // The view was painted at another display scale than before: the window moved to a screen of
    // another scale, or its screen's scale changed.
    void RatioChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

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
    // The widget's rectangle, in whole points, that covers the screen pixels `device`.
    QRect widgetRect(const QRectF& device) const;
    // The drawing area in the widget's points.
    QRect area() const { return rect().adjusted(Border, Border, -Border, -Border); }
    // The scroll bars where the picture is larger than the view, at the view's place.
    void placeScrollBars();
    // Whether the view needs its horizontal and its vertical scroll bar: the picture is wider, or
    // taller, than what it shows.
    std::pair<bool, bool> barsNeeded() const;
    // Paints the view's picture, the overview or the outline, in screen pixels, over `region` (the
    // widget's), and black where the room is not.
    void paintView(QPainter& painter, const QRegion& region);
    // The screen pixels that the widget's rectangle `widget` touches.
    QRect devicePixels(const QRect& widget) const;
    // Paints the bubbles that meet `region` (the widget's), over everything else.
    void paintBubbles(QPainter& painter, const QRegion& region);

    std::optional<PendingRelease> pendingRelease_;
    QImage outlinePicture_;
    std::optional<QPoint> outlinePlace_;
    QImage ghostPicture_;
    std::optional<QPoint> ghostPlace_;
    std::vector<PlacedBubble> bubbles_;

    const View* view_ = nullptr;
    std::optional<ViewFrame> shownFrame_;  // the view as the screen last showed it whole
    bool shownWhole_ = false;
    QImage overview_;
    double paintedRatio_ = 0;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QWidget* scrollCorner_ = nullptr;
    bool spaceHeld_ = false;
    std::optional<QPointF> panFrom_;  // where a drag that pans last was
    QPointF panRest_;                 // the part of a screen pixel a pan has not moved yet
};

}  // namespace toval
