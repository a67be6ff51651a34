/*
 * Plays one run of the program without windows and writes down what came of it. RunHeadless sets
 * the order: the settings go into a Session, "Run" is pressed, the scripted events are played, and
 * then the output files are made from what the session and its host hold at that moment. The
 * pictures come either from the host's stage or from a fresh drawing of the room. A file that
 * cannot be read or written throws one of two local types, which RunHeadless turns into a line on
 * the error stream and an exit status.
 */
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
#include "RoomExport.h"
#include "RoomFile.h"
#include "RoomImport.h"
#include "RoomPicture.h"
#include "SessionRoom.h"
#include "SettingsCheck.h"
#include "StateJson.h"
#include "ViewImage.h"

namespace toval {

// A stream cannot be copied, so the host refers to the caller's; it has to outlive the host.
ScriptHost::ScriptHost(SpriteSet sprites, std::vector<Surface> tiles, std::ostream& messages)
    : ScreenlessHost(std::move(sprites), std::move(tiles)), messages_(messages) {}

// Until RunHeadless has called setSession there are no texts to explain, and a message is its own
// text alone. The reasons go to the stream only; the base class gets just the box's text.
void ScriptHost::ShowMessage(const std::string& text, MessageIcon icon) {
    ScreenlessHost::ShowMessage(text, icon);
    // The reason the settings window's marks give comes first, one line each, then the box's text.
    if (session_ != nullptr && text == MismatchMessage) {
        // The reasons are worked out from the texts the session holds now, so they fit only while
        // those are the texts that were refused.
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
    // An empty file is no error: its empty text replaces the grid's text.
    const QtFileRead read = ReadFileQt(path);
    if (!read.ok()) {
        throw UsageProblem{QStringLiteral("cannot read %1: %2").arg(path, read.reason)};
    }
    // Bytes that are not valid UTF-8 become replacement characters here instead of ending the run.
    return ToCrLf(QString::fromUtf8(read.bytes).toStdU16String());
}

// The room file's settings, if there is one, with the files, the colour and the tile of the command
// line put in.
void putSettings(const HeadlessOptions& options, Session& session) {
    // Later steps win over earlier ones: the room file, then the import, then the single options.
    // With a room file and a map file, the Map text is the map file's and the other texts stay the
    // room file's.
    if (options.roomFile) {
        const RoomFileRead read = ReadRoomFile(*options.roomFile);
        if (!read.room)
            throw RoomProblem{read.error};
        session.texts() = read.room->texts;
        session.ChooseTile(read.room->tileOption);
    }
    // An import replaces all the texts and the tile, so nothing of a room file given with it is
    // left. That room file is still read first, and one that cannot be read still ends the run.
    if (options.importFile) {
        const ImportSource source = ImportSourceOf(*options.importFile);
        const ImportRead read = ReadImportFile(source.path);
        if (!read.file)
            throw RoomProblem{read.error};
        QString reason;
        const std::optional<RoomSettings> room = RoomOfLevel(*read.file, source.level, reason);
        if (!room)
            throw RoomProblem{QStringLiteral("Cannot import \"%1\": %2.").arg(source.path, reason)};
        session.texts() = room->texts;
        session.ChooseTile(room->tileOption);
    }
    // This refers to the session's own texts, so the assignments below take effect without being
    // handed back.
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
    // The name is no part of the room's settings: saving the room file writes the texts and the
    // tile only.
    if (options.name)
        session.setAccountName(options.name->toStdU16String());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // An empty reason means that the file was written.
    if (const QString reason = WriteFileQt(path, bytes); !reason.isEmpty()) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, reason)};
    }
}

// The view as the windows show it: the stage's pixels at its zoom, or the whole room scaled into it.
QImage viewImage(const Session& session, ScriptHost& host) {
    const View& view = session.view();
    const QSize size(view.frame.width, view.frame.height);
    if (view.wholeRoom) {
        const Room& room = session.room();
        const SpriteSet& sprites = host.Sprites();
        const std::optional<GridCell> character = CharacterCell(room);
        // The overview is drawn from the room, not from the stage. The first callback tells
        // whether a part holds anything of the picture, the second draws that part.
        return OverviewImage(
            view.area, size, [&](Area part) { return RoomPictureMeets(room, sprites, part); },
            [&](Surface& part) { DrawRoomPicture(room, sprites, view.floorTile, part, character); });
    }
    const ViewFrame& frame = view.frame;
    // The stage must exist here; writeOutputs checks that before it calls.
    return ViewImage(*host.Stage(), {frame.cameraX, frame.cameraY, frame.zoom.num, frame.zoom.den}, size);
}

// Where the character's head is in the view as viewImage shows it, or nothing without a character.
std::optional<QPoint> headInView(const Session& session) {
    const std::optional<PicturePoint> head = session.speakerHead();
    if (!head) {
        return std::nullopt;
    }
    const View& view = session.view();
    // The two cases have to match those of viewImage, or the bubbles would stand away from the
    // head in the picture.
    if (view.wholeRoom) {
        return OverviewPoint(view.area, QSize(view.frame.width, view.frame.height), QPoint(head->x, head->y));
    }
    const PicturePoint point = PictureToView(view.frame, head->x, head->y);
    return QPoint(point.x, point.y);
}

// The picture format a file name asks for: PNG for a name without an extension, otherwise the format
// its extension names where Qt has a writer for it.
QByteArray pictureFormat(const QString& path) {
    // Only the part after the last dot counts, in lower case: "a.b.PNG" gives "png". A name that
    // ends in a dot counts as one without an extension.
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

// The view's picture in the format the name asks for.
void writeRender(const QString& path, const QImage& image) {
    // The format is settled before the file is opened, so an extension without a writer is refused
    // before the file is touched.
    const QByteArray format = pictureFormat(path);
    CheckedFileDevice file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, file.reason())};
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        // The file's own reason comes first; the writer's text serves when the file has none.
        const QString reason = file.reason().isEmpty() ? writer.errorString() : file.reason();
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, reason)};
    }
    // A picture the writer has finished counts as written only once the commit succeeds too.
    if (!file.commit()) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, file.reason())};
    }
}

void writeRoomPicture(const QString& path, const Session& session, ScriptHost& host) {
    std::string reason;
    const Room& room = session.room();
    // The area is the one the whole-room view shows, so neither the camera nor the zoom step is
    // handed on.
    if (!ExportRoomPicture(path.toStdString(), room, host.Sprites(), session.view().floorTile,
                           session.view().area, CharacterCell(room), reason)) {
        throw UsageProblem{QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(reason))};
    }
}

void writeOutputs(const HeadlessOptions& options, const Session& session, ScriptHost& host) {
    // The outputs are made in this order, and the first that fails ends the run; files written
    // before it stay. Without a stage the three pictures are passed over without a word, while the
    // room file and the state are still written.
    if (options.saveRoomFile) {
        // The texts are read after the script, so its edits are in the saved file. Settings that
        // "Run" refused are saved as well.
        const QString error = WriteRoomFile(*options.saveRoomFile, {session.texts(), session.tileOption()});
        if (!error.isEmpty())
            throw UsageProblem{error};
    }
    if (options.stateFile) {
        writeFile(*options.stateFile,
                  QJsonDocument(HeadlessStateJson(session, host)).toJson(QJsonDocument::Compact) + '\n');
    }
    // The view as the windows show it; then with the bubbles over it.
    if (options.renderFile && host.Stage() != nullptr) {
        writeRender(*options.renderFile, viewImage(session, host));
    }
    if (options.overlaysFile && host.Stage() != nullptr) {
        writeRender(*options.overlaysFile, ViewWithBubbles(viewImage(session, host), session.chat(),
                                                           headInView(session), options.at));
    }
    if (options.renderRoomFile && host.Stage() != nullptr) {
        writeRoomPicture(*options.renderRoomFile, session, host);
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
    const View& view = session.view();
    const Zoom zoom = view.frame.zoom;
    // The whole-room view hides the zoom step. Otherwise a step of 2 over 1 is written "2" and one
    // of 1 over 2 is written "1/2".
    state.insert("View", QJsonObject{
                             {"X", view.frame.cameraX},
                             {"Y", view.frame.cameraY},
                             {"Width", view.frame.width},
                             {"Height", view.frame.height},
                             {"Zoom", view.wholeRoom  ? QStringLiteral("whole")
                                      : zoom.den == 1 ? QString::number(zoom.num)
                                                      : QStringLiteral("1/%1").arg(zoom.den)},
                         });
    state.insert("ChatLog", ChatLogJson(session.chat()));
    return state;
}

// The events of --keys, with the room's history for edits, undo and redo: each edit a step.
void PlayScript(Session& session, const std::vector<SessionEvent>& events) {
    // The history works on this room and so is declared after it, to be destroyed first. Both last
    // for one script, so an undo reaches back no further than its start.
    SessionRoom room(session);
    RoomHistory history(room);
    for (const SessionEvent& event : events) {
        switch (event.kind) {
            case SessionEvent::Kind::Edit:
                // A point that meets no cell makes no edit and starts no stroke, so it leaves no
                // step to undo.
                if (const std::optional<GridCell> cell = session.EditCellAt(event.x, event.y)) {
                    history.startStroke();
                    room.edit(history, static_cast<EditTool>(event.code), *cell);
                }
                break;
            case SessionEvent::Kind::Undo:
                history.undo();
                break;
            case SessionEvent::Kind::Redo:
                history.redo();
                break;
            default:
                PlayEvent(session, event);
                break;
        }
    }
}

int RunHeadless(const HeadlessOptions& options, SpriteSet sprites, std::ostream& output, std::ostream& errors,
                std::vector<Surface> tiles) {
    try {
        // The session uses the host and the host reads the session's texts, so they are joined
        // before anything can show a message. The host is declared first because it has to outlive
        // the session.
        ScriptHost host(std::move(sprites), std::move(tiles), errors);
        Session session(host);
        host.setSession(session);
        putSettings(options, session);
        session.ResizeView(options.view.first, options.view.second);
        if (options.zoom)
            session.SetZoom(*options.zoom, 0, 0);
        session.PressRun();
        // The camera and the whole-room view are set between "Run" and the script, so the events
        // find the view the command line asked for.
        if (options.camera)
            session.MoveCameraTo(options.camera->first, options.camera->second);
        if (options.wholeRoom)
            session.ShowWholeRoom(true);
        PlayScript(session, options.keys);
        // The status is read after the script, so a "Run" pressed there decides it. A refusal does
        // not stop the run: the outputs below are still written.
        const int status = session.room().SettingsInvalid == False ? ExitSuccess : ExitSettingsRefused;
        writeOutputs(options, session, host);
        if (options.pick) {
            const auto [x, y] = *options.pick;
            // A point without a floor cell prints nothing and leaves the status as it is; row 3,
            // column 5 prints "3,5".
            if (const std::optional<GridCell> cell = session.PickAt(x, y)) {
                output << cell->row << ',' << cell->column << std::endl;
            }
        }
        return status;
    } catch (const UsageProblem& problem) {
        // An output that fails ends here too, so ExitUsage then takes the place of the status read
        // above.
        errors << "toval-engine: " << problem.reason.toStdString() << std::endl;
        return ExitUsage;
    } catch (const RoomProblem& problem) {
        errors << "toval-engine: " << problem.reason.toStdString() << std::endl;
        return ExitSettingsRefused;
    }
}

}  // namespace toval
