#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Chat.h"

class QPainter;

namespace toval {

// How a speech bubble looks: its text wraps at BubbleWrapWidth pixels inside a margin of
// BubblePadding, and its tail reaches BubbleTailHeight pixels below it, toward the head.
inline constexpr int BubbleWrapWidth = 200;
inline constexpr int BubblePadding = 5;
inline constexpr int BubbleTailHeight = 7;
// Bubbles keep this far from the view's edges.
inline constexpr int BubbleViewMargin = 2;

// A bubble placed in the view: the rectangle it covers (its body and its tail), where its body lies,
// the point its tail reaches, how opaque it is, and its picture.
struct PlacedBubble {
    std::uint64_t serial = 0;
    QRect covers;
    QRect body;
    QPoint tailTip;
    double opacity = 1.0;
    // The picture of the body and its tail, covers.size() at the screen's display scale (its device
    // pixel ratio); shared with the overlay.
    QImage picture;
};

// The part of a placed bubble whose every pixel it paints opaque, whatever lies under it: its body
// less the rounded corners, while it stands; nothing while it fades.
QRect OpaqueInside(const PlacedBubble& bubble);

// The speech bubbles over the speaker's head, laid out and drawn with Qt's text layout. Each line's
// picture is made once, when it is first shown, and kept while it is shown: moving, fading and
// following the character only place the same picture elsewhere, which painting copies as it is.
class BubbleOverlay {
public:
    // The bubbles `shown` (the newest first, as Chat::BubblesAt gives them) over a head at `head` in
    // a view whose rectangle is `view`: the newest just above the head, each older one above the one
    // after it, every one moved inside the view, never cut. A view narrower than a bubble wraps the
    // text narrower; the oldest that do not fit in the view's height are left out (all of them in a
    // view too small for the newest). Nothing without a head. The pictures are drawn for a screen of
    // `ratio` screen pixels a point, so that text is as sharp as the screen allows.
    std::vector<PlacedBubble> Place(const std::vector<ShownBubble>& shown, std::optional<QPoint> head,
                                    const QRect& view, qreal ratio = 1.0);

    // The picture of a bubble's body: a light rounded box with a dark edge, the name in bold and the
    // text under it as plain text, wrapped at `wrapWidth` points and laid out in its own direction;
    // `ratio` screen pixels a point.
    static QImage Picture(const ShownBubble& bubble, int wrapWidth = BubbleWrapWidth, qreal ratio = 1.0);

    // The width the text of the bubbles wraps at in a view of `width` points: BubbleWrapWidth, or less
    // where the view is narrower than a bubble of it.
    static int WrapWidthIn(int width);

private:
    // The picture of a bubble's body, and its size in points.
    static QImage drawBody(const ShownBubble& bubble, int wrapWidth, qreal ratio, QSize& size);

    // A line's pictures: its body (`size` points), and the body with its tail where the tail last met
    // it.
    struct Drawn {
        QImage body;
        QSize size;
        int tailAt = -1;
        QImage withTail;
    };
    std::unordered_map<std::uint64_t, Drawn> pictures_;
    // What the pictures were drawn for; another width or scale draws them again.
    int wrapWidth_ = BubbleWrapWidth;
    qreal ratio_ = 1.0;
};

// Draws the placed bubbles (bodies and tails) with `painter`, whose origin is the view's top left.
void PaintBubbles(QPainter& painter, const std::vector<PlacedBubble>& bubbles);

// The rectangles of the view that must be painted again when `before` gives way to `after`: those of
// the bubbles that came, went, moved or changed their opacity; one rectangle around both places of a
// bubble that moved onto its old place.
std::vector<QRect> ChangedBubbleRects(const std::vector<PlacedBubble>& before,
                                      const std::vector<PlacedBubble>& after);

}  // namespace toval
