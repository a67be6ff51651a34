#include "Bubbles.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace toval {

namespace {

const QColor BubbleFill(255, 255, 248);
const QColor BubbleEdge(70, 70, 70);
const QColor NameColor(20, 40, 110);
const QColor TextColor(0, 0, 0);
constexpr int CornerRadius = 5;
constexpr int TailHalfWidth = 5;

QFont bubbleFont(bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    // Plain shapes, the same on every screen: no hinting that a platform may or may not apply.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A paragraph laid out in lines of at most `wrapWidth` points: between words where it can, inside a
// word too long for a line. Right-to-left text runs right to left and keeps to the right.
struct Paragraph {
    std::unique_ptr<QTextLayout> layout;
    bool rightToLeft = false;
    qreal width = 0;  // of its longest line
    qreal height = 0;

    Paragraph(const QString& text, const QFont& font, int wrapWidth)
        : layout(std::make_unique<QTextLayout>(text, font)) {
        rightToLeft = text.isRightToLeft();
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(wrapWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
            width = std::max(width, line.naturalTextWidth());
        }
        layout->endLayout();
    }

    // Draws each line at the left of `box`, or at its right for right-to-left text.
    void draw(QPainter& painter, QPointF at, qreal boxWidth) const {
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal x = rightToLeft ? boxWidth - line.naturalTextWidth() - line.x() : -line.x();
            line.draw(&painter, at + QPointF(x, 0));
        }
    }
};

QString qstring(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A transparent picture of `size` points at `ratio` screen pixels a point.
QImage emptyPicture(QSize size, qreal ratio) {
    QImage picture(static_cast<int>(std::ceil(size.width() * ratio)),
                   static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

// The body's picture (`size` points) with its tail below it, the tail's tip `tailAt` points from the
// body's left edge.
QImage withTail(const QImage& body, QSize size, int tailAt) {
    QImage picture = emptyPicture(size + QSize(0, BubbleTailHeight), body.devicePixelRatio());
    QPainter painter(&picture);
    painter.drawImage(0, 0, body);
    painter.setRenderHint(QPainter::Antialiasing);
    // From the body's lower edge down to the tip, its edge drawn on both slanted sides.
    const QPointF tip(tailAt + 0.5, size.height() - 1 + BubbleTailHeight);
    const qreal base = size.height() - 0.5;
    const QPolygonF tail{QPointF(tip.x() - TailHalfWidth, base - 1), tip,
                         QPointF(tip.x() + TailHalfWidth, base - 1)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(BubbleFill);
    painter.drawPolygon(tail);
    painter.setPen(QPen(BubbleEdge, 1));
    painter.drawLine(QPointF(tip.x() - TailHalfWidth, base), tip);
    painter.drawLine(tip, QPointF(tip.x() + TailHalfWidth, base));
    return picture;
}

}  // namespace

QRect OpaqueInside(const PlacedBubble& bubble) {
    // Away from the corners, the edge is a whole opaque line and the fill inside it is opaque; a point
    // more is left at the top and bottom for screens that scale by part of a pixel.
    if (bubble.opacity < 1.0) {
        return {};
    }
    return bubble.body.adjusted(CornerRadius, 1, -CornerRadius, -1);
}

int BubbleOverlay::WrapWidthIn(int width) {
    return std::min(BubbleWrapWidth, width - 2 * BubbleViewMargin - 2 * BubblePadding);
}

QImage BubbleOverlay::Picture(const ShownBubble& bubble, int wrapWidth, qreal ratio) {
    QSize size;
    return drawBody(bubble, wrapWidth, ratio, size);
}

QImage BubbleOverlay::drawBody(const ShownBubble& bubble, int wrapWidth, qreal ratio, QSize& size) {
    const Paragraph name(qstring(bubble.name), bubbleFont(true), wrapWidth);
    const Paragraph text(qstring(bubble.text), bubbleFont(false), wrapWidth);
    const int inner = static_cast<int>(std::ceil(std::max(name.width, text.width)));
    size = QSize(inner + 2 * BubblePadding,
                 static_cast<int>(std::ceil(name.height + text.height)) + 2 * BubblePadding);

    QImage picture = emptyPicture(size, ratio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BubbleEdge, 1));
    painter.setBrush(BubbleFill);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius,
                            CornerRadius);
    painter.setPen(NameColor);
    name.draw(painter, QPointF(BubblePadding, BubblePadding), inner);
    painter.setPen(TextColor);
    text.draw(painter, QPointF(BubblePadding, BubblePadding + name.height), inner);
    return picture;
}

std::vector<PlacedBubble> BubbleOverlay::Place(const std::vector<ShownBubble>& shown,
                                               std::optional<QPoint> head, const QRect& view, qreal ratio) {
    std::vector<PlacedBubble> placed;
    const int wrapWidth = WrapWidthIn(view.width());
    if (!head || shown.empty() || wrapWidth < 1) {
        pictures_.clear();
        return placed;
    }
    if (wrapWidth != wrapWidth_ || ratio != ratio_) {
        pictures_.clear();
        wrapWidth_ = wrapWidth;
        ratio_ = ratio;
    }
    // The pictures of the lines no longer shown go.
    std::erase_if(pictures_, [&](const auto& entry) {
        return std::none_of(shown.begin(), shown.end(),
                            [&](const ShownBubble& bubble) { return bubble.serial == entry.first; });
    });

    // From the newest up: each body sits on its tail, whose tip touches the body below, or the head.
    const QRect inside =
        view.adjusted(BubbleViewMargin, BubbleViewMargin, -BubbleViewMargin, -BubbleViewMargin);
    int stackHeight = 0;
    for (const ShownBubble& bubble : shown) {
        auto [entry, made] = pictures_.try_emplace(bubble.serial);
        if (made) {
            entry->second.body = drawBody(bubble, wrapWidth, ratio, entry->second.size);
        }
        const QSize picture = entry->second.size;
        const int height = picture.height() + BubbleTailHeight;
        if (picture.width() > inside.width() || stackHeight + height > inside.height()) {
            break;  // the oldest that do not fit above the others are left out, never cut
        }
        stackHeight += height;
        PlacedBubble bubblePlaced;
        bubblePlaced.serial = bubble.serial;
        bubblePlaced.opacity = bubble.opacity;
        const int left = std::clamp(head->x() - picture.width() / 2, inside.left(),
                                    std::max(inside.left(), inside.right() + 1 - picture.width()));
        bubblePlaced.body = QRect(QPoint(left, head->y() - stackHeight), picture);
        placed.push_back(bubblePlaced);
    }
    if (placed.empty()) {
        return placed;
    }

    // The whole stack moves inside the view: down from above its top, up from below its bottom.
    const int top = placed.back().body.top();
    const int bottom = placed.front().body.bottom() + BubbleTailHeight;
    int shift = 0;
    if (top < inside.top()) {
        shift = inside.top() - top;
    } else if (bottom > inside.bottom()) {
        shift = inside.bottom() - bottom;
    }
    for (PlacedBubble& bubble : placed) {
        bubble.body.translate(0, shift);
        const int lowest = bubble.body.left() + CornerRadius + TailHalfWidth;
        const int highest = std::max(lowest, bubble.body.right() - CornerRadius - TailHalfWidth);
        bubble.tailTip =
            QPoint(std::clamp(head->x(), lowest, highest), bubble.body.bottom() + BubbleTailHeight);
        bubble.covers = bubble.body.adjusted(0, 0, 0, BubbleTailHeight);
        // The body with its tail, drawn again only when the tail meets the body elsewhere: at an edge
        // of the view, or when the text is first shown.
        Drawn& drawn = pictures_.at(bubble.serial);
        const int tailAt = bubble.tailTip.x() - bubble.body.left();
        if (drawn.tailAt != tailAt) {
            drawn.tailAt = tailAt;
            drawn.withTail = withTail(drawn.body, bubble.body.size(), tailAt);
        }
        bubble.picture = drawn.withTail;
    }
    return placed;
}

void PaintBubbles(QPainter& painter, const std::vector<PlacedBubble>& bubbles) {
    const qreal opacity = painter.opacity();
    for (const PlacedBubble& bubble : bubbles) {
        painter.setOpacity(opacity * bubble.opacity);
        painter.drawImage(bubble.covers.topLeft(), bubble.picture);
    }
    painter.setOpacity(opacity);
}

std::vector<QRect> ChangedBubbleRects(const std::vector<PlacedBubble>& before,
                                      const std::vector<PlacedBubble>& after) {
    std::vector<QRect> changed;
    const auto same = [](const PlacedBubble& a, const PlacedBubble& b) {
        return a.body == b.body && a.tailTip == b.tailTip && a.opacity == b.opacity;
    };
    const auto find = [](const std::vector<PlacedBubble>& bubbles, std::uint64_t serial) {
        return std::find_if(bubbles.begin(), bubbles.end(),
                            [&](const PlacedBubble& bubble) { return bubble.serial == serial; });
    };
    for (const PlacedBubble& old : before) {
        const auto now = find(after, old.serial);
        if (now == after.end()) {
            changed.push_back(old.covers);
        } else if (!same(old, *now)) {
            // A bubble that moved a little, as it does at each step of a walk, is one rectangle.
            if (old.covers.intersects(now->covers)) {
                changed.push_back(old.covers | now->covers);
            } else {
                changed.push_back(old.covers);
                changed.push_back(now->covers);
            }
        }
    }
    for (const PlacedBubble& bubble : after) {
        if (find(before, bubble.serial) == before.end()) {
            changed.push_back(bubble.covers);
        }
    }
    return changed;
}

}  // namespace toval
