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
    QImage picture;  // the picture of the body and its tail, covers.size(); shared with the overlay
};

// The speech bubbles over the speaker's head, laid out and drawn with Qt's text layout. Each line's
// picture is made once, when it is first shown, and kept while it is shown: moving, fading and
// following the character only place the same picture elsewhere, which painting copies as it is.
class BubbleOverlay {
public:
    // The bubbles `shown` (the newest first, as Chat::BubblesAt gives them) over a head at `head` in
    // a view whose rectangle is `view`: the newest just above the head, each older one above the one
    // after it, every one moved inside the view, never cut. The oldest that do not fit in the view's
    // height are left out. Nothing without a head.
    std::vector<PlacedBubble> Place(const std::vector<ShownBubble>& shown, std::optional<QPoint> head,
                                    const QRect& view);

    // The picture of a bubble's body: a light rounded box with a dark edge, the name in bold and the
    // text under it as plain text, wrapped at BubbleWrapWidth and laid out in its own direction.
    static QImage Picture(const ShownBubble& bubble);

private:
    // A line's pictures: its body, and the body with its tail where the tail last met it.
    struct Drawn {
        QImage body;
        int tailAt = -1;
        QImage withTail;
    };
    std::unordered_map<std::uint64_t, Drawn> pictures_;
};

// Draws the placed bubbles (bodies and tails) with `painter`, whose origin is the view's top left.
void PaintBubbles(QPainter& painter, const std::vector<PlacedBubble>& bubbles);

// The rectangles of the view that must be painted again when `before` gives way to `after`: those of
// the bubbles that came, went, moved or changed their opacity.
std::vector<QRect> ChangedBubbleRects(const std::vector<PlacedBubble>& before,
                                      const std::vector<PlacedBubble>& after);

}  // namespace toval
