#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

#include "FileReader.h"
#include "FileWriter.h"

namespace toval {

// The program's one way to read and write files (FileReader.h, FileWriter.h), for Qt's texts and
// byte arrays: paths in the file system's encoding, reasons as QString.

// A file's bytes, or the reason they could not be read ("it is a FIFO (named pipe), not a file").
struct QtFileRead {
    QByteArray bytes;
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};
QtFileRead ReadFileQt(const QString& path, std::size_t maxBytes = MaxFileBytes);

// Writes the whole file, all or nothing; the reason it was not written, or an empty text.
QString WriteFileQt(const QString& path, const QByteArray& bytes, FileCalls calls = SystemFileCalls());

// A device for Qt's writers (a picture's QImageWriter) that writes through a FileWriter: open() makes
// the new file beside the target, commit() puts it in place once whole, and a device dropped without
// commit() leaves the target as it was. reason() tells why it failed.
class CheckedFileDevice : public QIODevice {
public:
    explicit CheckedFileDevice(const QString& path, FileCalls calls = SystemFileCalls());
    ~CheckedFileDevice() override;

    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    bool commit();
    QString reason() const;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    FileWriter file_;
};

}  // namespace toval
