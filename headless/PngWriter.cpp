#include "PngWriter.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace toval {

namespace {

// What libpng's callbacks reach: the writer, and whether a write failed.
struct PngSink {
    const WriteBytes* write;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (!sink->failed && !(*sink->write)(data, length)) {
        sink->failed = true;
        png_error(png, "write failed");
    }
}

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
    std::vector<Pixel> pixels(static_cast<std::size_t>(width));
    std::vector<png_byte> bytes(3 * static_cast<std::size_t>(width));
    const bool written = writeRows(png, info, width, height, rows, pixels, bytes);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        reason = sink.failed ? "the file could not be written" : "the picture could not be encoded";
    }
    return written;
}

bool WriteFileThrough(const std::string& path, const std::function<bool(const WriteBytes& write)>& fill,
                      std::string& reason) {
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::string writeError;
    const WriteBytes write = [&](const unsigned char* data, std::size_t count) {
        while (count > 0) {
            const ssize_t done = ::write(fd, data, count);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0) {
                writeError = done < 0 ? std::strerror(errno) : "nothing written";
                return false;
            }
            data += done;
            count -= static_cast<std::size_t>(done);
        }
        return true;
    };
    const bool filled = fill(write);
    const bool synced = filled && ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!filled || !synced || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (reason.empty())
            reason = !writeError.empty() ? writeError : std::strerror(filled && !synced ? syncErrno : errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace toval
