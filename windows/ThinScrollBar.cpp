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

ThinScrollCorner::ThinScrollCorner(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThinScrollCorner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Groove);
}

}  // namespace toval
