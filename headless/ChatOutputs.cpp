/*
 * Turns a chat into the two things a headless run writes of it, its log as JSON and its bubbles
 * painted over a picture of the view.
 */
#include "ChatOutputs.h"

#include <QJsonObject>
#include <QPainter>

#include "Bubbles.h"

namespace toval {

namespace {

QString qstring(const std::u16string& text) {
    // The length is passed along, so the text needs no terminator and a NUL inside it is kept.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QJsonArray ChatLogJson(const Chat& chat) {
    QJsonArray lines;
    for (const ChatLine& line : chat.log()) {
        lines.append(QJsonObject{{"At", static_cast<qint64>(line.at)},
                                 {"Name", qstring(line.name)},
                                 {"Text", qstring(line.text)}});
    }
    return lines;
}

QImage ViewWithBubbles(QImage view, const Chat& chat, std::optional<QPoint> head, ChatClock sinceLastLine) {
    QImage picture = view.convertToFormat(QImage::Format_RGB32);
    // Before any line there is no moment to count from, so the plain view is returned.
    const std::optional<ChatClock> last = chat.lastSaid();
    if (!last) {
        return picture;
    }
    BubbleOverlay overlay;
    const std::vector<PlacedBubble> bubbles =
        overlay.Place(chat.BubblesAt(*last + sinceLastLine), head, picture.rect());
    QPainter painter(&picture);
    PaintBubbles(painter, bubbles);
    return picture;
}

}  // namespace toval
