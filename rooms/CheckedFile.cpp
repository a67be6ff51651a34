/*
 * Adapts the byte-level file reader and writer to Qt: paths are encoded on the way in, and
 * problems come back as text, where an empty text means success. The device passes each write on
 * to its file writer, and only commit() finishes the file.
 */
#include "CheckedFile.h"

#include <QFile>

namespace toval {

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString reasonOf(const std::optional<FileProblem>& problem) {
    return problem ? QString::fromLocal8Bit(problem->reason) : QString();
}

}  // namespace

QtFileRead ReadFileQt(const QString& path, std::size_t maxBytes) {
    FileRead read = ReadFileBytes(localPath(path), maxBytes);
    if (!read.ok()) {
        return {QByteArray(), reasonOf(read.problem)};
    }
    return {QByteArray::fromStdString(read.bytes), QString()};
}

QString WriteFileQt(const QString& path, const QByteArray& bytes, FileCalls calls) {
    return reasonOf(
        WriteFileBytes(localPath(path), std::string_view(bytes.constData(), bytes.size()), calls));
}

CheckedFileDevice::CheckedFileDevice(const QString& path, FileCalls calls) : file_(localPath(path), calls) {}

CheckedFileDevice::~CheckedFileDevice() = default;

bool CheckedFileDevice::open(OpenMode mode) {
    // ReadWrite contains the ReadOnly bit, so it is refused too, before the file writer is opened.
    if ((mode & ReadOnly) || !file_.open()) {
        return false;
    }
    return QIODevice::open(mode);
}

bool CheckedFileDevice::commit() {
    if (!isOpen()) {
        return false;
    }
    // Closing first ends writing through the device and makes a second commit() return false.
    QIODevice::close();
    return file_.commit();
}

QString CheckedFileDevice::reason() const {
    // The file writer's own problem comes first; the device's error text serves only when there is
    // none.
    if (const QString reason = reasonOf(file_.problem()); !reason.isEmpty()) {
        return reason;
    }
    return errorString();
}

qint64 CheckedFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 size) {
    if (!file_.write(std::string_view(data, static_cast<std::size_t>(size)))) {
        setErrorString(reasonOf(file_.problem()));
        return -1;
    }
    return size;
}

}  // namespace toval
