/*
 * Turns part of a room into a PNG file through two callbacks handed to WritePng: one supplies
 * pixel rows, the other passes the encoded bytes to a FileWriter. The row callback keeps one strip
 * between calls and redraws it as the rows move down. The size is checked before the file is
 * opened, and success is reported only after the commit.
 */
#include "RoomExport.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "FileWriter.h"
#include "PngWriter.h"
#include "RoomPicture.h"

namespace toval {

bool ExportRoomPicture(const std::string& path, const Room& room, const SpriteSet& sprites,
                       const Surface& floorTile, Area picture, std::optional<GridCell> character,
                       std::string& reason) {
    // Right and bottom are exclusive: left 10 and right 14 give a width of 4.
    const long long width = static_cast<long long>(picture.right) - picture.left;
    const long long height = static_cast<long long>(picture.bottom) - picture.top;
    if (width > PngSideLimit || height > PngSideLimit || width < 1 || height < 1) {
        reason = "the room picture is " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels; a PNG picture is written up to " + std::to_string(PngSideLimit) + " pixels a side";
        return false;
    }
    // Strips of about a million pixels, at least 16 rows: a strip is drawn when its first row is asked.
    const int stripRows = static_cast<int>(std::clamp<long long>((1 << 20) / width, 16, height));
    Surface strip;
    const RowSource rows = [&](int y, Pixel* row) {
        const int pictureY = picture.top + y;
        // Rows arrive from the top, so each strip is drawn once. At width 2000 and height 1000,
        // row 0 draws 524 rows and row 524 draws the remaining 476.
        if (!strip.holds(picture.left, pictureY)) {
            const int count = std::min(stripRows, static_cast<int>(picture.bottom - pictureY));
            strip = Surface(static_cast<int>(width), count);
            strip.setOrigin(picture.left, pictureY);
            DrawRoomPicture(room, sprites, floorTile, strip, character);
        }
        // Scanlines count from the strip's own top, hence the subtraction.
        std::memcpy(row, strip.scanline(pictureY - strip.originY()),
                    static_cast<std::size_t>(width) * sizeof(Pixel));
    };
    // The one checked writer: a picture that cannot be written whole leaves the old file as it was.
    FileWriter file(path);
    if (!file.open()) {
        reason = file.problem()->reason;
        return false;
    }
    const WriteBytes write = [&](const unsigned char* bytes, std::size_t count) {
        return file.write(std::string_view(reinterpret_cast<const char*>(bytes), count));
    };
    if (!WritePng(static_cast<int>(width), static_cast<int>(height), rows, write, reason)) {
        // The file's own problem replaces WritePng's reason; without one, that reason stands.
        if (file.problem()) {
            reason = file.problem()->reason;
        }
        file.abandon();
        return false;
    }
    if (!file.commit()) {
        reason = file.problem()->reason;
        return false;
    }
    return true;
}

}  // namespace toval
