#include "SurfaceView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "ImageLoading.h"

namespace toval {

namespace {

// The sunken border of a picture box: a dark outer and darker inner edge at the top and left, a white
// outer and light inner edge at the bottom and right.
void drawSunkenBorder(QPainter& painter, const QRect& r) {
    const auto edge = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
        const QRect e = r.adjusted(inset, inset, -inset, -inset);
        painter.setPen(topLeft);
        painter.drawLine(e.left(), e.top(), e.right() - 1, e.top());
        painter.drawLine(e.left(), e.top(), e.left(), e.bottom() - 1);
        painter.setPen(bottomRight);
        painter.drawLine(e.left(), e.bottom(), e.right(), e.bottom());
        painter.drawLine(e.right(), e.top(), e.right(), e.bottom());
    };
    edge(0, QColor(128, 128, 128), QColor(255, 255, 255));
    edge(1, QColor(64, 64, 64), QColor(212, 208, 200));
}

}  // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::setSurface(const Surface* surface) {
    surface_ = surface;
}

void SurfaceView::setBackground(const QColor& color) {
    background_ = color;
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = rect().adjusted(Border, Border, -Border, -Border);
    QRegion uncovered(area);
    if (surface_ && surface_->areaWidth() > 0 && surface_->areaHeight() > 0) {
        // Drawing it reads the surface's pixels in place, one rectangle of the region at a time: under
        // a clip of several rectangles the painter would visit every pixel of the picture.
        const QImage image = ImageOfSurface(*surface_);
        const QRect source = QRect(QPoint(0, 0), area.size()) & image.rect();
        if (!source.isEmpty()) {
            const QRect shown(area.topLeft(), source.size());
            const QPoint toSource = source.topLeft() - shown.topLeft();
            for (const QRect& part : event->region()) {
                const QRect drawn = part & shown;
                if (!drawn.isEmpty()) {
                    painter.drawImage(drawn.topLeft(), image, drawn.translated(toSource));
                }
            }
            uncovered -= shown;
        }
    }
    painter.setClipRegion(event->region());
    for (const QRect& r : uncovered) {
        painter.fillRect(r, background_);
    }
    drawSunkenBorder(painter, rect());
}

void SurfaceView::paintBorder(QPainter& painter) const {
    drawSunkenBorder(painter, rect());
}

}  // namespace toval
