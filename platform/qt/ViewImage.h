#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

#include "Surface.h"

namespace toval {

// How a view shows a picture: the picture rectangle it starts at (its top left, in picture pixels) and
// num / den screen pixels a picture pixel.
struct ViewScale {
    int cameraX = 0;
    int cameraY = 0;
    int num = 1;
    int den = 1;
};

// Paints into `target` (a rectangle of screen pixels, its top left the camera's point) what `surface`
// holds of the picture, scaled: each picture pixel a block of whole screen pixels at a whole num / den
// (nearest pixels, nothing smoothed), smoothed at any other (below 1, or between whole zooms). What the
// surface does not hold is left as it was. At 1 / 1 the pixels are the surface's own. Given `only` (a
// rectangle of screen pixels), at 1 / 1 it copies no pixel outside it; at other scales the painter's
// clip does that.
void PaintView(QPainter& painter, const QRect& target, const Surface& surface, const ViewScale& scale,
               const QRect& only = QRect());
// The rectangle of `target` that PaintView covers with the surface's picture.
QRect ViewPictureRect(const QRect& target, const Surface& surface, const ViewScale& scale);

// The view of `size` screen pixels as a picture: black where the surface holds nothing.
QImage ViewImage(const Surface& surface, const ViewScale& scale, QSize size);

// Draws one part of a picture, every pixel of it, into the surface it is given, whose origin and size
// name the part.
using DrawPart = std::function<void(Surface& part)>;
// Whether a part of the picture may hold anything but black; a part it answers false for is not drawn.
using PartHolds = std::function<bool(Area part)>;

// The whole rectangle `picture` of a picture scaled, smoothed, to fit `size` (its sides in proportion,
// centred, black around it). The picture is drawn in blocks, each scaled into place and dropped, so
// memory follows the block and the overview, not the picture: strips of whole rows where a strip of
// a few million pixels covers a row of the overview, squares as small as one pixel of the overview
// allows otherwise.
QImage OverviewImage(Area picture, QSize size, const PartHolds& holds, const DrawPart& draw);

// The scale OverviewImage uses: screen pixels a picture pixel.
double OverviewScale(Area picture, QSize size);

// Where OverviewImage puts the picture inside `size`: centred, its sides floor(side x scale), one
// pixel at least. Empty when the picture or the size is.
QRect OverviewPlace(Area picture, QSize size);

// Where OverviewImage puts the picture point (x, y) of `picture` in its view of `size`.
QPoint OverviewPoint(Area picture, QSize size, QPoint point);

// Back: the picture point a pixel of the overview shows; nothing on the black around the picture.
std::optional<QPoint> OverviewToPicture(Area picture, QSize size, QPoint at);

}  // namespace toval
