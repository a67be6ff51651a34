#include "ThinScrollBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace toval {

namespace {

// Over the room's dark floor the handle stands out; pressed, it lights up.
const QColor Groove(32, 32, 32);
const QColor Handle(160, 160, 160);
const QColor HandlePressed(224, 224, 224);

}  // namespace

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThinScrollBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Groove);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    painter.fillRect(handle.adjusted(1, 1, -1, -1), isSliderDown() ? HandlePressed : Handle);
}

// Not marked opaque, unlike the bars: an opaque corner takes its square out of the stage's own paint,
// and the view of a large room, whose corner shows, then took a third of a millisecond longer to
// reach the screen after "Run". The stage paints under it, the corner's fill covers that.
ThinScrollCorner::ThinScrollCorner(QWidget* parent) : QWidget(parent) {}

void ThinScrollCorner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Groove);
}

}  // namespace toval
