#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QPainter;

#include "Surface.h"

namespace toval {

// A picture box: a surface's drawing area inside a 2-pixel sunken border. It shows the surface's own
// pixels, never a copy, and paints only when the window system exposes it or when repaint() is
// called, so drawing on the surface reaches the screen at a Refresh or an expose, not before.
class SurfaceView : public QWidget {
public:
    // The border on every side of the drawing area.
    static constexpr int Border = Surface::Border;

    explicit SurfaceView(QWidget* parent = nullptr);

    // The surface shown at the top left of the drawing area; not owned. nullptr shows the background.
    void setSurface(const Surface* surface);
    const Surface* surface() const { return surface_; }

    // The colour of the drawing area where the surface does not reach.
    void setBackground(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The sunken border around the drawing area, for a widget that paints the area itself.
    void paintBorder(QPainter& painter) const;

private:
    const Surface* surface_ = nullptr;
    QColor background_ = Qt::black;
};

}  // namespace toval
