#include "HeadlessRun.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>

#include <utility>

#include "ChatOutputs.h"
#include "CheckedFile.h"
#include "ImageLoading.h"
#include "Picking.h"
#include "RoomFile.h"
#include "SettingsCheck.h"
#include "StateJson.h"

namespace toval {

ScriptHost::ScriptHost(SpriteSet sprites, std::vector<Surface> tiles, std::ostream& messages)
    : ScreenlessHost(std::move(sprites), std::move(tiles)), messages_(messages) {}

void ScriptHost::ShowMessage(const std::string& text, MessageIcon icon) {
    ScreenlessHost::ShowMessage(text, icon);
    // The reason the settings window's marks give comes first, one line each, then the box's text.
    if (session_ != nullptr && text == MismatchMessage) {
        for (const std::string& reason : RefusalReasons(session_->texts())) {
            messages_ << reason << std::endl;
        }
    }
    messages_ << text << std::endl;
}

namespace {

// A reason that ends the run with a usage error.
struct UsageProblem {
    QString reason;
};

// A room file that cannot be opened ends the run as settings that do not fit.
struct RoomProblem {
    QString reason;
};

// A grid file's text as the grid box would hold it, its line ends brought to CR LF.
std::u16string readGridFile(const QString& path) {
    const QtFileRead read = ReadFileQt(path);
    if (!read.ok()) {
        throw UsageProblem{QStringLiteral("cannot read %1: %2").arg(path, read.reason)};
    }
    return ToCrLf(QString::fromUtf8(read.bytes).toStdU16String());
}

// The room file's settings, if there is one, with the files, the colour and the tile of the command
// line put in.
void putSettings(const HeadlessOptions& options, Session& session) {
    if (options.roomFile) {
        const RoomFileRead read = ReadRoomFile(*options.roomFile);
        if (!read.room)
            throw RoomProblem{read.error};
        session.texts() = read.room->texts;
        session.ChooseTile(read.room->tileOption);
    }
    SettingsTexts& texts = session.texts();
    if (options.mapFile)
        texts.mapText = readGridFile(*options.mapFile);
    if (options.charFile)
        texts.charText = readGridFile(*options.charFile);
    if (options.furniFile)
        texts.furniText = readGridFile(*options.furniFile);
    if (options.colorText)
        texts.colorText = options.colorText->toStdU16String();
    if (options.tile)
        session.ChooseTile(*options.tile);
    if (options.name)
        session.setAccountName(options.name->toStdU16String());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    if (const QString reason = WriteFileQt(path, bytes); !reason.isEmpty()) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, reason)};
    }
}

// The picture format a file name asks for: PNG for a name without an extension, otherwise the format
// its extension names where Qt has a writer for it.
QByteArray pictureFormat(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (suffix.isEmpty()) {
        return "png";
    }
    if (!QImageWriter::supportedImageFormats().contains(suffix)) {
        QStringList formats;
        for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
            formats << QString::fromUtf8(format);
        }
        throw UsageProblem{QStringLiteral("cannot write %1: \".%2\" names no picture format this program "
                                          "writes (%3)")
                               .arg(path, QString::fromUtf8(suffix), formats.join(QStringLiteral(", ")))};
    }
    return suffix;
}

// A picture in the format the name asks for, written the checked way.
void writePicture(const QString& path, const QImage& picture) {
    const QByteArray format = pictureFormat(path);
    CheckedFileDevice file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, file.reason())};
    }
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        const QString reason = file.reason().isEmpty() ? writer.errorString() : file.reason();
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, reason)};
    }
    if (!file.commit()) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, file.reason())};
    }
}

void writeOutputs(const HeadlessOptions& options, const Session& session, ScriptHost& host) {
    if (options.saveRoomFile) {
        const QString error = WriteRoomFile(*options.saveRoomFile, {session.texts(), session.tileOption()});
        if (!error.isEmpty())
            throw UsageProblem{error};
    }
    if (options.stateFile) {
        writeFile(*options.stateFile,
                  QJsonDocument(HeadlessStateJson(session, host)).toJson(QJsonDocument::Compact) + '\n');
    }
    // The stage's drawing area, pixel for pixel; then with the bubbles over it.
    if (options.renderFile && host.Stage() != nullptr) {
        writePicture(*options.renderFile, ImageOfSurface(*host.Stage()));
    }
    if (options.overlaysFile && host.Stage() != nullptr) {
        writePicture(*options.overlaysFile, StageWithBubbles(*host.Stage(), session, options.at));
    }
}

}  // namespace

QJsonObject HeadlessStateJson(const Session& session, const ScreenlessHost& host) {
    QJsonObject state = RoomStateJson(session.room());
    state.insert("Caption", QString::fromStdString(host.caption()));
    QJsonArray messages;
    for (const std::string& message : host.messages())
        messages.append(QString::fromStdString(message));
    state.insert("Messages", messages);
    state.insert("KeyBuffer", QString::fromStdString(session.keyBuffer()));
    state.insert("ChatLog", ChatLogJson(session.chat()));
    return state;
}

int RunHeadless(const HeadlessOptions& options, SpriteSet sprites, std::ostream& output, std::ostream& errors,
                std::vector<Surface> tiles) {
    try {
        ScriptHost host(std::move(sprites), std::move(tiles), errors);
        Session session(host);
        host.setSession(session);
        putSettings(options, session);
        session.PressRun();
        PlayEvents(session, options.keys);
        const int status = session.room().SettingsInvalid == False ? ExitSuccess : ExitSettingsRefused;
        writeOutputs(options, session, host);
        if (options.pick) {
            const auto [x, y] = *options.pick;
            if (const std::optional<GridCell> cell = PickCell(session.room(), host.Sprites(), x, y)) {
                output << cell->row << ',' << cell->column << std::endl;
            }
        }
        return status;
    } catch (const UsageProblem& problem) {
        errors << "toval-engine: " << problem.reason.toStdString() << std::endl;
        return ExitUsage;
    } catch (const RoomProblem& problem) {
        errors << "toval-engine: " << problem.reason.toStdString() << std::endl;
        return ExitSettingsRefused;
    }
}

}  // namespace toval
