#include "ChatOutputs.h"

#include <QJsonObject>
#include <QPainter>

#include "Bubbles.h"
#include "ImageLoading.h"

namespace toval {

namespace {

QString qstring(const std::u16string& text) {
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

QImage StageWithBubbles(const Surface& stage, const Session& session, ChatClock sinceLastLine) {
    QImage picture = ImageOfSurface(stage).convertToFormat(QImage::Format_RGB32);
    const std::optional<ChatClock> last = session.chat().lastSaid();
    if (!last) {
        return picture;
    }
    std::optional<QPoint> head;
    if (const std::optional<StagePoint> point = session.speakerHead()) {
        head = QPoint(point->x, point->y);
    }
    BubbleOverlay overlay;
    const std::vector<PlacedBubble> bubbles =
        overlay.Place(session.chat().BubblesAt(*last + sinceLastLine), head, picture.rect());
    QPainter painter(&picture);
    PaintBubbles(painter, bubbles);
    return picture;
}

}  // namespace toval
