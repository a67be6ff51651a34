/*
 * Encodes a picture as an 8-bit RGB PNG while holding one row of it. WritePng checks the sides,
 * sets up libpng and owns the row buffers; writeRows then pulls each row from the caller, repacks
 * it and gives it to libpng, whose output comes back through writeData to the caller's write
 * function. A failure anywhere in libpng ends in writeRows returning false, after which WritePng
 * frees libpng's structures and picks the reason.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace toval {

namespace {

// What libpng's callbacks reach: the writer, and whether a write failed.
struct PngSink {
    const WriteBytes* write;
    // Tells a failed write from an encoding error when WritePng chooses the reason.
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (!sink->failed && !(*sink->write)(data, length)) {
        sink->failed = true;
        // Does not return: it jumps to the setjmp in writeRows.
        png_error(png, "write failed");
    }
}

// Empty but needed: given no flush function, libpng would use its own, which takes the sink for a
// FILE.
void flushData(png_structp) {}

// libpng reports an error by jumping back to the setjmp of the write; nothing with a destructor lives
// between the two.
bool writeRows(png_structp png, png_infop info, int width, int height, const RowSource& rows,
               std::vector<Pixel>& pixels, std::vector<png_byte>& bytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rows(y, pixels.data());
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixels[static_cast<std::size_t>(x)];
            // The pixel holds red, green and blue from bit 16 down: 0x123456 becomes the bytes
            // 0x12, 0x34, 0x56.
            bytes[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(p >> 16);
            bytes[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(p >> 8);
            bytes[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, bytes.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePng(int width, int height, const RowSource& rows, const WriteBytes& write, std::string& reason) {
    if (width < 1 || height < 1 || width > PngSideLimit || height > PngSideLimit) {
        reason = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels cannot be written as PNG, whose sides go from 1 to " +
                 std::to_string(PngSideLimit) + " pixels";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        reason = "out of memory";
        return false;
    }
    PngSink sink{&write};
    png_set_write_fn(png, &sink, writeData, flushData);
    // Both buffers are made outside writeRows, so a jump there skips no destructor.
    std::vector<Pixel> pixels(static_cast<std::size_t>(width));
    std::vector<png_byte> bytes(3 * static_cast<std::size_t>(width));
    const bool written = writeRows(png, info, width, height, rows, pixels, bytes);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        reason = sink.failed ? "the file could not be written" : "the picture could not be encoded";
    }
    return written;
}

}  // namespace toval
