#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace toval {

// The colour of a control, given as red, green, blue.
inline QColor Rgb(int red, int green, int blue) {
    return QColor(red, green, blue);
}

// The font of the windows' boxes and labels: Tahoma 8.25 at its pixel size on a 96-dpi screen, or
// the nearest sans-serif face where Tahoma is not installed.
QFont TahomaFont(bool bold = false);

// A rectangle drawn on a window: a one-pixel outline, filled or not. It takes no mouse input, so a
// press or a move over it reaches whatever lies under it.
class Shape : public QWidget {
public:
    // An outline in `border` with a transparent inside, or a rectangle filled with `fill` whose
    // outline is `border`.
    Shape(QWidget* parent, const QRect& geometry, const QColor& border,
          std::optional<QColor> fill = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    std::optional<QColor> fill_;
};

// A label or an image drawn on a window. It takes every mouse event over its rectangle, whether or
// not it answers it, so none reaches the window beneath; the window connects the events it answers.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QRect& geometry);

signals:
    void mouseMoved(QPointF globalPosition);
    void mousePressed(QPointF globalPosition);
    void mouseReleased();
    // A press and a release of the left button over the label.
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A frame: a captioned border around other controls. Like a label, it keeps the mouse events over it
// from the window beneath.
class FrameBox : public QGroupBox {
public:
    FrameBox(QWidget* parent, const QRect& geometry, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A rectangle given in twips, the unit the settings window was laid out in (15 to a pixel), in pixels.
QRect TwipsRect(int left, int top, int width, int height);

}  // namespace toval
