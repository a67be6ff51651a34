#include "Controls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace toval {

QFont TahomaFont(bool bold) {
    QFont font;
    font.setFamilies({"Tahoma", "DejaVu Sans", "sans-serif"});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

Shape::Shape(QWidget* parent, const QRect& geometry, const QColor& border, std::optional<QColor> fill)
    : QWidget(parent), border_(border), fill_(fill) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), *fill_);
    }
    // The outline lies inside the rectangle, on its outermost pixels.
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Label::Label(QWidget* parent, const QRect& geometry) : QLabel(parent) {
    setGeometry(geometry);
    setMouseTracking(true);
}

void Label::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved(event->globalPosition());
}

void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
    emit mousePressed(event->globalPosition());
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    emit mouseReleased();
    if (click) {
        emit clicked();
    }
}

FrameBox::FrameBox(QWidget* parent, const QRect& geometry, const QString& caption)
    : QGroupBox(caption, parent) {
    setGeometry(geometry);
    setMouseTracking(true);
}

void FrameBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched border whose top line runs through the middle of the caption, as on a classic frame;
    // without a caption it runs along the top.
    const int top = title().isEmpty() ? 0 : metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -1, -1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(border.adjusted(1, 1, 0, 0));
    if (!title().isEmpty()) {
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
}

void FrameBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void FrameBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void FrameBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

QRect TwipsRect(int left, int top, int width, int height) {
    // Every size of the settings window is a whole number of pixels; two tops are a third of a pixel
    // off, and round to the nearest.
    const auto pixels = [](int twips) { return (2 * twips + 15) / 30; };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace toval
