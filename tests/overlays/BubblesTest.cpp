/*
 * Exercises speech bubbles in three stages: the picture drawn for one bubble, the placing of a
 * newest-first list above a head point inside a view, and the painting of the placed result.
 * Pictures are judged by scanning their pixels for dark text, not by comparing them with stored
 * images, so the checks use margins instead of exact font sizes. Placement tests pass a list to an
 * overlay's Place and check the rectangles it returns; where two placements are compared, the same
 * overlay makes both. The main function sets up an offscreen Qt application before the tests run,
 * because drawing text needs one.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "Bubbles.h"

namespace toval {
namespace {

// A width of 701 and a height of 549 make column 700 and row 548 the last ones inside, which the
// corner heads below rely on.
const QRect View(0, 0, 701, 549);

// Callers give newer lines higher serials and list them first, the order in which Place returns
// them.
ShownBubble bubble(std::uint64_t serial, std::u16string text, std::u16string name = u"Ann",
                   double opacity = 1.0) {
    return {serial, std::move(name), std::move(text), opacity};
}

// How many rows of the picture hold some dark pixel of text, counted as runs: the lines of text.
int textLines(const QImage& picture) {
    int lines = 0;
    bool inLine = false;
    // Leaving out the padding keeps the bubble's edge from counting as text.
    for (int y = BubblePadding; y < picture.height() - BubblePadding; ++y) {
        bool dark = false;
        for (int x = BubblePadding; x < picture.width() - BubblePadding && !dark; ++x) {
            dark = qGray(picture.pixel(x, y)) < 128;
        }
        // A line is counted at its first dark row, and a light row ends it. Rows dark, dark,
        // light, dark therefore give 2, so the sample texts need letters without a gap across the
        // whole row.
        if (dark && !inLine) {
            ++lines;
        }
        inLine = dark;
    }
    return lines;
}

TEST(BubblePicture, WrapsAtAboutTwoHundredPixelsAndBreaksALongWord) {
    const QImage shortLine = BubbleOverlay::Picture(bubble(1, u"hello"));
    const QImage wrapped = BubbleOverlay::Picture(
        bubble(2, u"a line of words long enough to need several lines in a bubble of two hundred pixels"));
    const QImage word = BubbleOverlay::Picture(bubble(3, std::u16string(200, u'w')));
    for (const QImage& picture : {shortLine, wrapped, word}) {
        EXPECT_LE(picture.width(), BubbleWrapWidth + 2 * BubblePadding);
    }
    // A short text must shrink the bubble instead of taking the full wrap width.
    EXPECT_LT(shortLine.width(), 100);
    EXPECT_EQ(textLines(shortLine), 2);  // the name, the text
    // The name takes one line, so the text itself must wrap onto at least three.
    EXPECT_GE(textLines(wrapped), 4);
    // The 200 letters hold no space to wrap at, so the word itself has to be broken.
    EXPECT_GE(textLines(word), 6);
    // The broken pieces must nearly fill the wrap width; breaking far too early would fail here.
    EXPECT_GT(word.width(), BubbleWrapWidth - 30);
}

TEST(BubblePicture, MarkupIsDrawnAsTyped) {
    // Tags drawn as text take the width of their characters; as markup they would take none.
    const QImage tagged = BubbleOverlay::Picture(bubble(1, u"<b>x</b>", u"A"));
    // Both pictures have the same one-letter name, so a difference in width can come only from the
    // tags.
    const QImage plain = BubbleOverlay::Picture(bubble(2, u"x", u"A"));
    EXPECT_GT(tagged.width(), plain.width() + 20);
    const QImage named = BubbleOverlay::Picture(bubble(3, u"x", u"<i>A</i>"));
    EXPECT_GT(named.width(), plain.width() + 20);
}

// The leftmost and rightmost columns of the picture's text below its first line (the name's).
std::pair<int, int> textColumns(const QImage& picture) {
    // These starting values lie outside the picture, so a text without dark pixels returns left
    // greater than right.
    int left = picture.width();
    int right = -1;
    // The 16 extra rows skip the name, whose dark pixels would otherwise widen the measured range.
    for (int y = BubblePadding + 16; y < picture.height() - BubblePadding; ++y) {
        for (int x = BubblePadding; x < picture.width() - BubblePadding; ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(BubblePicture, RightToLeftTextKeepsToTheRight) {
    // The name is much longer than either text. It widens the bubble and leaves free room beside
    // the text, without which left and right alignment would look the same.
    const std::u16string longName = u"Annabelle Longname";
    const auto [hebrewLeft, hebrewRight] =
        textColumns(BubbleOverlay::Picture(bubble(1, u"\u05e9\u05dc\u05d5\u05dd", longName)));
    const QImage latin = BubbleOverlay::Picture(bubble(2, u"abcd", longName));
    const auto [latinLeft, latinRight] = textColumns(latin);
    EXPECT_LE(latinLeft, BubblePadding + 2);
    // The Latin picture's width serves for the Hebrew one too, since the shared long name sets
    // both.
    EXPECT_GT(hebrewLeft, latin.width() / 2);
    EXPECT_GE(hebrewRight, latin.width() - BubblePadding - 3);
    EXPECT_LT(latinRight, latin.width() / 2);
}

TEST(BubblePlacement, TheNewestSitsOnTheHeadAndPushesTheOlderUp) {
    BubbleOverlay overlay;
    const QPoint head(350, 300);
    const std::vector<PlacedBubble> placed =
        overlay.Place({bubble(3, u"three"), bubble(2, u"two"), bubble(1, u"one")}, head, View);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].serial, 3u);
    // The tip ends one row above the head: for a head at (350, 300) it is (350, 299).
    EXPECT_EQ(placed[0].tailTip, QPoint(head.x(), head.y() - 1));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].covers, placed[i].body.adjusted(0, 0, 0, BubbleTailHeight));
        // QRect::center rounds to whole pixels, so a bubble of even width can be one pixel off the
        // head's column.
        EXPECT_LE(std::abs(placed[i].body.center().x() - head.x()), 1);
        // QRect::bottom is the last row inside the rectangle, so one more is the first row below
        // it, where the newer body must begin.
        if (i > 0) {
            // Each older one stands on its tail on the one after it, none overlapping.
            EXPECT_EQ(placed[i].covers.bottom() + 1, placed[i - 1].body.top());
        }
    }
}

TEST(BubblePlacement, StaysInsideTheViewWhereverTheHeadIs) {
    BubbleOverlay overlay;
    const std::vector<ShownBubble> shown{bubble(4, std::u16string(150, u'm')), bubble(3, u"three"),
                                         bubble(2, u"two"), bubble(1, u"one")};
    // The heads include the view's four corners and points far outside it, so bubbles must be
    // shifted in from each side.
    for (const QPoint head : {QPoint(0, 0), QPoint(700, 0), QPoint(0, 548), QPoint(700, 548), QPoint(350, 10),
                              QPoint(-500, -500), QPoint(2000, 3000), QPoint(5, 300)}) {
        const std::vector<PlacedBubble> placed = overlay.Place(shown, head, View);
        // An empty result would let the loop below pass without checking a bubble.
        ASSERT_FALSE(placed.empty());
        for (const PlacedBubble& b : placed) {
            // Bubbles keep two pixels from each edge, which here leaves columns 2 to 698 and rows
            // 2 to 546.
            EXPECT_TRUE(View.adjusted(2, 2, -2, -2).contains(b.covers)) << head.x() << "," << head.y();
            EXPECT_TRUE(b.covers.contains(b.tailTip));
        }
    }
}

TEST(BubblePlacement, TheOldestThatDoNotFitAreLeftOut) {
    BubbleOverlay overlay;
    const std::u16string tall(200, u'm');
    const QRect small(0, 0, 300, 250);
    const std::vector<PlacedBubble> placed = overlay.Place(
        {bubble(4, tall), bubble(3, tall), bubble(2, tall), bubble(1, tall)}, QPoint(150, 200), small);
    ASSERT_FALSE(placed.empty());
    EXPECT_LT(placed.size(), 4u);
    // Room is given from the newest down, so serial 4 stays and the old end of the list is
    // dropped.
    EXPECT_EQ(placed[0].serial, 4u);
    for (const PlacedBubble& b : placed) {
        EXPECT_TRUE(small.contains(b.covers));
    }
}

TEST(BubblePlacement, AFadingBubbleDoesNotMoveAndRepaintsOnlyItsRectangle) {
    BubbleOverlay overlay;
    const QPoint head(350, 300);
    const auto before = overlay.Place({bubble(2, u"two"), bubble(1, u"one")}, head, View);
    // Only the older bubble's opacity differs from the first placement, so a moved body would mean
    // that opacity affects the layout.
    const auto fading = overlay.Place({bubble(2, u"two"), bubble(1, u"one", u"Ann", 0.4)}, head, View);
    ASSERT_EQ(fading.size(), 2u);
    EXPECT_EQ(fading[1].body, before[1].body);
    EXPECT_EQ(fading[0].body, before[0].body);
    EXPECT_EQ(ChangedBubbleRects(before, fading), std::vector<QRect>({before[1].covers}));
    EXPECT_TRUE(ChangedBubbleRects(fading, fading).empty());
    // Gone: only its rectangle, once.
    const auto gone = overlay.Place({bubble(2, u"two")}, head, View);
    // The rectangle to repaint comes from the earlier placement, as the later one no longer holds
    // the bubble. The remaining one sits on the head and adds nothing.
    EXPECT_EQ(ChangedBubbleRects(fading, gone), std::vector<QRect>({fading[1].covers}));
}

TEST(BubblePlacement, ANarrowViewWrapsNarrowerAndNeverCuts) {
    BubbleOverlay overlay;
    const std::vector<ShownBubble> shown{bubble(2, u"a line of words that would wrap at two hundred pixels"),
                                         bubble(1, std::u16string(40, u'w'))};
    // The head is on the view's last column each time, so the bubbles must be narrowed and also
    // shifted left.
    for (const int width : {212, 160, 100, 40}) {
        const QRect view(0, 0, width, 1000);
        const std::vector<PlacedBubble> placed = overlay.Place(shown, QPoint(width - 1, 300), view);
        ASSERT_EQ(placed.size(), 2u) << width;
        for (const PlacedBubble& b : placed) {
            EXPECT_TRUE(view.adjusted(2, 2, -2, -2).contains(b.covers)) << width;
        }
    }
    // Narrower than a letter: nothing, rather than a cut bubble.
    EXPECT_TRUE(overlay.Place(shown, QPoint(5, 300), QRect(0, 0, 18, 400)).empty());
    // Too low for the newest: nothing either.
    EXPECT_TRUE(overlay.Place(shown, QPoint(100, 20), QRect(0, 0, 300, 25)).empty());
}

// At every display scale a bubble's picture has the screen's pixels, and its inside is opaque where
// the stage leaves the picture under it unpainted.
TEST(BubblePicture, SharpAtTheDisplayScaleAndOpaqueInside) {
    // The scale 1.5 matters most, because there a bubble's edges can fall between two screen
    // pixels.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        BubbleOverlay overlay;
        const auto placed = overlay.Place({bubble(2, u"caf\u00e9 \u4f60\u597d \U0001F600"), bubble(1, u"x")},
                                          QPoint(300, 300), View, ratio);
        ASSERT_EQ(placed.size(), 2u);
        for (const PlacedBubble& b : placed) {
            EXPECT_EQ(b.picture.devicePixelRatio(), ratio);
            // Part of a pixel is rounded up so the picture covers its whole rectangle: a width of
            // 45 at scale 1.5 is 67.5, hence 68.
            EXPECT_EQ(b.picture.width(), static_cast<int>(std::ceil(b.covers.width() * ratio)));
            // Drawn on a screen of that scale over magenta: no magenta inside.
            QImage screen(View.size() * ratio, QImage::Format_RGB32);
            screen.setDevicePixelRatio(ratio);
            screen.fill(Qt::magenta);
            QPainter painter(&screen);
            // Each bubble is painted alone on a fresh screen, so a neighbour cannot hide a gap in
            // it.
            PaintBubbles(painter, {b});
            painter.end();
            const QRect inside = OpaqueInside(b);
            ASSERT_FALSE(inside.isEmpty());
            // Turns the inside into screen pixels, rounding outward so that partly covered pixels
            // are tested too. At scale 1.5, columns 11 to 20 run from 16.5 to 31.5, which gives
            // pixels 16 to 31.
            const QRect pixels(QPoint(static_cast<int>(std::floor(inside.left() * ratio)),
                                      static_cast<int>(std::floor(inside.top() * ratio))),
                               QPoint(static_cast<int>(std::ceil((inside.right() + 1) * ratio)) - 1,
                                      static_cast<int>(std::ceil((inside.bottom() + 1) * ratio)) - 1));
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    ASSERT_NE(screen.pixel(x, y), qRgb(255, 0, 255)) << ratio << ": " << x << "," << y;
                }
            }
        }
    }
    BubbleOverlay overlay;
    auto fading = overlay.Place({bubble(1, u"x", u"Ann", 0.5)}, QPoint(300, 300), View);
    // A half-faded bubble lets the room show through, so it must report no area the stage could
    // leave unpainted.
    EXPECT_TRUE(OpaqueInside(fading.at(0)).isEmpty());
}

TEST(BubblePlacement, NoHeadNoBubbles) {
    BubbleOverlay overlay;
    EXPECT_TRUE(overlay.Place({bubble(1, u"one")}, std::nullopt, View).empty());
}

TEST(BubblePainting, DrawsOnlyInsideTheBubblesRectangles) {
    BubbleOverlay overlay;
    const auto placed = overlay.Place(
        {bubble(2, u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"), bubble(1, u"caf\u00e9")},
        QPoint(20, 40), View);
    QImage picture(View.size(), QImage::Format_RGB32);
    // Black marks untouched pixels, so black parts of the text are not counted as drawn.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    PaintBubbles(painter, placed);
    painter.end();
    // The union of the rectangles is the whole area painting may touch.
    QRegion covered;
    for (const PlacedBubble& b : placed) {
        covered += b.covers;
    }
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_TRUE(covered.contains(QPoint(x, y))) << x << "," << y;
                ++drawn;
            }
        }
    }
    // Without this, a painter that drew nothing would pass the loop above.
    EXPECT_GT(drawn, 1000);
}

}  // namespace
}  // namespace toval

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first. It lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The application object lives until this returns, so fonts stay usable throughout the tests.
    return RUN_ALL_TESTS();
}
