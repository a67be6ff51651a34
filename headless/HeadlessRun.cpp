#include "HeadlessRun.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <utility>

#include "DefaultRoom.h"
#include "ImageLoading.h"
#include "KeyDispatch.h"
#include "RoomFile.h"
#include "StateJson.h"

namespace toval {

ScriptHost::ScriptHost(SpriteSet sprites, std::ostream& messages)
    : HeadlessHost(std::move(sprites)), messages_(messages) {}

void ScriptHost::ShowMessage(const std::string& text, MessageIcon icon) {
    HeadlessHost::ShowMessage(text, icon);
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
std::u16string gridText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw UsageProblem{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    }
    return ToCrLf(QString::fromUtf8(file.readAll()).toStdU16String());
}

// The room file's settings, or the settings window's own, with the files, the colour and the tile of
// the command line put in.
RoomSettings roomSettings(const HeadlessOptions& options) {
    RoomSettings room{DefaultSettingsTexts()};
    if (options.roomFile) {
        const RoomFileRead read = ReadRoomFile(*options.roomFile);
        if (!read.room)
            throw RoomProblem{read.error};
        room = *read.room;
    }
    SettingsTexts& texts = room.texts;
    if (options.mapFile)
        texts.mapText = gridText(*options.mapFile);
    if (options.charFile)
        texts.charText = gridText(*options.charFile);
    if (options.furniFile)
        texts.furniText = gridText(*options.furniFile);
    if (options.colorText)
        texts.colorText = options.colorText->toStdU16String();
    if (options.tile)
        room.tileOption = *options.tile;
    return room;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    }
}

// The stage's drawing area, pixel for pixel.
void writeRender(const QString& path, const Surface& stage) {
    if (!ImageOfSurface(stage).save(path, "PNG")) {
        throw UsageProblem{QStringLiteral("cannot write %1").arg(path)};
    }
}

void writeOutputs(const HeadlessOptions& options, const RoomSettings& room, HeadlessSession& session) {
    if (options.saveRoomFile) {
        const QString error = WriteRoomFile(*options.saveRoomFile, room);
        if (!error.isEmpty())
            throw UsageProblem{error};
    }
    if (options.stateFile) {
        writeFile(*options.stateFile,
                  QJsonDocument(HeadlessStateJson(session)).toJson(QJsonDocument::Compact) + '\n');
    }
    if (options.renderFile && session.host.Stage() != nullptr) {
        writeRender(*options.renderFile, *session.host.Stage());
    }
}

}  // namespace

QJsonObject HeadlessStateJson(const HeadlessSession& session) {
    QJsonObject state = RoomStateJson(session.room);
    state.insert("Caption", QString::fromStdString(session.host.caption()));
    QJsonArray messages;
    for (const std::string& message : session.host.messages())
        messages.append(QString::fromStdString(message));
    state.insert("Messages", messages);
    state.insert("KeyBuffer", QString::fromStdString(session.KeyBuffer));
    return state;
}

void PlayEvents(HeadlessSession& session, const std::vector<ScriptedEvent>& events,
                const SettingsTexts& texts) {
    for (const ScriptedEvent& event : events) {
        const bool stageShown = session.host.Stage() != nullptr;
        switch (event.kind) {
            case ScriptedEvent::Kind::KeyDown:
                if (stageShown)
                    KeyDown(session.KeyBuffer, event.code);
                break;
            case ScriptedEvent::Kind::KeyUp:
                if (stageShown)
                    DispatchKeys(session.room, session.host, session.KeyBuffer);
                break;
            case ScriptedEvent::Kind::Run:
                RunSettings(session.room, session.host, session.colors, texts);
                break;
        }
    }
}

int RunHeadless(const HeadlessOptions& options, SpriteSet sprites, std::ostream& errors) {
    try {
        const RoomSettings room = roomSettings(options);
        const SettingsTexts& texts = room.texts;
        // A tile chosen on the command line or in the room file replaces the floor tile in use.
        if (options.tile || options.roomFile)
            sprites.picTile1 = LoadSpriteSurface(TileOptionPictures[static_cast<std::size_t>(room.tileOption)]);
        HeadlessSession session(std::move(sprites), errors);
        RunSettings(session.room, session.host, session.colors, texts);
        PlayEvents(session, options.keys, texts);
        const int status = session.room.SettingsInvalid == False ? ExitBuilt : ExitSettingsRefused;
        writeOutputs(options, room, session);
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
