/*
 * Parses the bytes, writes the resulting settings out and parses that again, comparing first the
 * two rooms, then the two written files; the first failed check supplies the returned text.
 */
#include "RoomFileInput.h"

#include <QByteArray>
#include <QString>

#include "RoomFile.h"

namespace toval {

std::optional<std::string> ReadRoomFileInput(std::span<const std::uint8_t> bytes) {
    // Wraps the caller's bytes without copying them, so they must outlive this array.
    const QByteArray contents = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<qsizetype>(bytes.size()));
    QString reason;
    const std::optional<RoomSettings> room = ParseRoomFile(contents, reason);
    if (!room) {
        if (reason.isEmpty()) {
            return "a room file was refused without a reason";
        }
        return std::nullopt;
    }
    // The input is never compared with this, so a file may spell its room differently.
    const QByteArray saved = RoomFileContents(*room);
    QString again;
    const std::optional<RoomSettings> back = ParseRoomFile(saved, again);
    if (!back) {
        return "a room that opened was refused once saved: " + again.toStdString();
    }
    if (!(*back == *room)) {
        return "a room that opened came back another once saved";
    }
    // Also catches a difference in the written bytes that the rooms' == does not see.
    if (RoomFileContents(*back) != saved) {
        return "a room saved twice gave two files";
    }
    return std::nullopt;
}

}  // namespace toval
