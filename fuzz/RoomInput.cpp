#include "RoomInput.h"

#include <optional>
#include <utility>
#include <vector>

#include "RoomPicture.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "SessionEvents.h"
#include "SettingsCheck.h"
#include "StageEdit.h"
#include "TestSprites.h"

namespace toval {

namespace {

// The bytes of an input, read from the front; past the end every read gives nothing.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : bytes_[at_++]; }
    std::uint16_t Word() {
        const std::uint8_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    // A text up to its NUL byte or the end of the input.
    std::u16string Text() {
        std::u16string text;
        while (!AtEnd()) {
            const std::uint8_t b = Byte();
            if (b == 0) {
                break;
            }
            text.push_back(b == 1 ? static_cast<char16_t>(Word()) : static_cast<char16_t>(b));
        }
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// One event of an input: nothing for a letter that names none; a press of "Run" may bring new texts,
// an edit names its cell.
struct Event {
    std::optional<SessionEvent> event;
    std::optional<SettingsTexts> texts;
    GridCell cell;
};

// The sprites are drawn once; every input gets its own copy in its own windows.
const SpriteSet& Sprites() {
    static const SpriteSet sprites = MakeTestSprites();
    return sprites;
}

// How many cells two grids of the same size differ in; -1 when their sizes differ.
int ChangedCells(const Grid& before, const Grid& after) {
    if (before.rows() != after.rows() || before.columns() != after.columns()) {
        return -1;
    }
    int changed = 0;
    for (int row = 1; row <= before.rows(); ++row) {
        for (int column = 1; column <= before.columns(); ++column) {
            changed += !(before.at(row, column) == after.at(row, column));
        }
    }
    return changed;
}

// True when a cell of the Char grid that the keys look at holds "O".
bool HasCharacter(const Room& room) {
    return CharacterCell(room, room.CharGrid.rows()).has_value();
}

// Whether the Char grid holds exactly one "O" and it stands on a row of the Map: the one character the
// room build places and the keys move.
bool HasOneCharacter(const Room& room) {
    int count = 0;
    for (int row = 1; row <= room.CharGrid.rows(); ++row) {
        for (int column = 1; column <= room.MapWidth && column <= room.CharGrid.columns(); ++column) {
            if (room.CharGrid.at(row, column) == GridCode::Character) {
                if (row > room.MapGrid.rows()) {
                    return false;
                }
                ++count;
            }
        }
    }
    return count == 1;
}

// The program's session on headless windows, played one event at a time.
class RoomPlay {
public:
    explicit RoomPlay(std::uint8_t flags) : host_(Sprites()), session_(host_), editor_((flags & 1) != 0) {
        host_.onYield = [this] { RunScheduled(); };
    }

    SettingsTexts ReadTexts(ByteReader& in) const {
        SettingsTexts texts;
        texts.colorText = in.Text();
        texts.mapText = in.Text();
        texts.charText = in.Text();
        texts.furniText = in.Text();
        if (editor_) {
            texts.mapText = ToCrLf(texts.mapText);
            texts.charText = ToCrLf(texts.charText);
            texts.furniText = ToCrLf(texts.furniText);
        }
        return texts;
    }

    Event ReadEvent(ByteReader& in) const {
        using Kind = SessionEvent::Kind;
        Event e;
        switch (in.Byte()) {
            case 'd':
                e.event = SessionEvent{Kind::KeyPress, in.Byte()};
                break;
            case 'k':
                e.event = SessionEvent{Kind::KeyPress, static_cast<std::int16_t>(in.Word())};
                break;
            case 'u':
                e.event = SessionEvent{Kind::KeyRelease};
                break;
            case 'r':
                e.event = SessionEvent{Kind::Run};
                break;
            case 'n':
                e.event = SessionEvent{Kind::Run};
                e.texts = ReadTexts(in);
                break;
            case 'c':
                e.event = SessionEvent{Kind::Close};
                break;
            case 'e': {
                e.event = SessionEvent{Kind::Edit, in.Byte() % EditToolCount};
                const int row = in.Byte();
                e.cell = {row, in.Byte()};
                break;
            }
            default:
                break;
        }
        return e;
    }

    // Plays the whole input; stops at the first broken rule.
    void PlayEvents(ByteReader& in) {
        session_.texts() = ReadTexts(in);
        Apply(Event{SessionEvent{SessionEvent::Kind::Run}, std::nullopt, {}});
        for (int events = 0; events < MaxRoomInputEvents && !in.AtEnd() && !broken_; ++events) {
            ByteReader peek = in;
            if (peek.Byte() == 'y') {
                const long at = host_.yieldCount() + peek.Word();
                Event later = ReadEvent(peek);
                if (scheduledCount_ < MaxScheduledEvents && later.event) {
                    scheduled_.emplace_back(at, std::move(later));
                    ++scheduledCount_;
                }
                in = peek;
                continue;
            }
            Apply(ReadEvent(in));
        }
        CheckPicture();
    }

    const std::optional<std::string>& Broken() const { return broken_; }

private:
    // One event as the windows deliver it.
    void Apply(const Event& e) {
        if (e.event) {
            Play(*e.event, e.texts, e.cell);
        }
        if (depth_ == 0) {
            CheckAtRest();
        }
    }

    void Play(const SessionEvent& event, const std::optional<SettingsTexts>& texts, GridCell cell) {
        switch (event.kind) {
            case SessionEvent::Kind::KeyPress:
            case SessionEvent::Kind::Click:
            case SessionEvent::Kind::Say:
                PlayEvent(session_, event);
                break;
            case SessionEvent::Kind::KeyRelease:
                if (host_.Stage() != nullptr) {
                    Release();
                }
                break;
            case SessionEvent::Kind::Run: {
                if (texts) {
                    session_.texts() = *texts;
                }
                const long runsBefore = ++runs_;
                const bool marked = RefusesRun(CheckSettings(session_.texts()));
                PlayEvent(session_, event);
                builtWithOneCharacter_ = HasOneCharacter(session_.room());
                if (session_.room().SettingsInvalid == False && host_.caption() != MainTitle) {
                    Break("a new room shows the title \"" + host_.caption() + "\"");
                }
                // The live check tells in advance what this press does, unless another press came
                // in the middle of it.
                if (runs_ == runsBefore && marked != (session_.room().SettingsInvalid != False)) {
                    Break(marked ? "\"Run\" built a room the live check marked"
                                 : "\"Run\" refused a room the live check passed");
                }
                break;
            }
            case SessionEvent::Kind::Close:
                ++closes_;
                PlayEvent(session_, event);
                break;
            case SessionEvent::Kind::Edit:
                Edit(static_cast<EditTool>(event.code), cell);
                break;
            case SessionEvent::Kind::Undo:
            case SessionEvent::Kind::Redo:
                // The room's history is the programs' own.
                break;
        }
    }

    void Release() {
        const Room& room = session_.room();
        const Grid before = room.CharGrid;
        const long runsBefore = runs_;
        const long closesBefore = closes_;
        // In a room without a character the keys change nothing: no body, no repaint, the same title.
        std::optional<std::pair<Surface, std::string>> unchanged;
        if (depth_ == 0 && !HasCharacter(room)) {
            unchanged.emplace(*host_.Stage(), host_.caption());
        }
        PlayEvent(session_, SessionEvent{SessionEvent::Kind::KeyRelease});
        if (unchanged && runs_ == runsBefore && closes_ == closesBefore &&
            (!(*host_.Stage() == unchanged->first) || host_.caption() != unchanged->second)) {
            Break("a key drew or wrote the title in a room without a character");
        }
        const std::string& KeyBuffer = session_.keyBuffer();
        if (depth_ > 0) {
            if (!KeyBuffer.empty()) {
                Break("a release during an action left the key buffer \"" + KeyBuffer + "\"");
            }
            return;
        }
        if (!KeyBuffer.empty()) {
            Break("a release left the key buffer \"" + KeyBuffer + "\"");
        }
        // A new "Run" during the action brings new grids; otherwise one move changes two cells at most.
        if (runs_ == runsBefore && ChangedCells(before, room.CharGrid) > 2) {
            Break("one release changed more than two cells of the Char grid");
        }
    }

    void Edit(EditTool tool, GridCell cell) {
        const SettingsTexts before = session_.texts();
        const std::uint32_t builds = session_.room().BuildCount;
        const EditOutcome outcome = EditOnStage(session_, tool, cell);
        if (!outcome.changed()) {
            if (!(before == session_.texts())) {
                Break("an edit not made changed the texts");
            }
            return;
        }
        if (depth_ > 0) {
            Break("an edit was made during an action");
            return;
        }
        if (session_.room().BuildCount != builds) {
            builtWithOneCharacter_ = HasOneCharacter(session_.room());
        }
        CheckBuiltAfresh();
        CheckPicture();
    }

    // The room an edit left holds the grids and the furniture places of a room built afresh from the
    // same texts.
    void CheckBuiltAfresh() {
        ScreenlessHost host(Sprites());
        Session fresh(host);
        fresh.texts() = session_.texts();
        fresh.ChooseTile(session_.tileOption());
        fresh.PressRun();
        const Room& room = session_.room();
        const Room& built = fresh.room();
        if (built.SettingsInvalid != False) {
            Break("an edit left texts \"Run\" refuses");
        } else if (!(room.MapGrid == built.MapGrid) || !(room.FurniGrid == built.FurniGrid)) {
            Break("an edit left grids other than a fresh \"Run\" of its texts reads");
        } else if (room.FurniX.items() != built.FurniX.items() ||
                   room.FurniY.items() != built.FurniY.items() || room.TileX.items() != built.TileX.items() ||
                   room.TileY.items() != built.TileY.items()) {
            Break("an edit left the furniture or the tiles where a fresh \"Run\" does not place them");
        } else if (room.FloorCorner != built.FloorCorner || room.WallX != built.WallX ||
                   room.WallY != built.WallY) {
            Break("an edit left the walls where a fresh \"Run\" does not stand them");
        }
    }

    void CheckAtRest() {
        const Room& room = session_.room();
        if (room.IsDispatching != False) {
            Break("IsDispatching is true at rest");
        }
        if (room.IsWalking != False) {
            Break("IsWalking is true at rest");
        }
        // Drawing the room afresh costs a whole view of pixels under the sanitizers: it is done at the
        // first rest after each "Run", at every eighth rest, and at the end of the input, so a long
        // input stays well inside the fuzzer's time limit while a leftover still shows.
        if (runs_ != runsAtLastPicture_ || ++restsSincePicture_ >= PictureCheckEvery) {
            CheckPicture();
        }
    }

    // A room built by the last "Run" with one character: the stage and the snapshot hold exactly what a
    // fresh drawing of their part of the room picture gives, so a view that moves over a larger room
    // shows the parts it uncovers as the actions left them. A room built with several "O" is left out
    // for good, even once a walk has merged them into one: a walk moves every "O" it meets, and the
    // frames of the others stay on the stage where no fresh drawing puts them.
    void CheckPicture() {
        runsAtLastPicture_ = runs_;
        restsSincePicture_ = 0;
        const Room& room = session_.room();
        const Surface* stage = host_.Stage();
        const Surface* snapshot = host_.Snapshot();
        if (stage == nullptr || snapshot == nullptr || room.SettingsInvalid != False ||
            room.BuildCount == 0 || !builtWithOneCharacter_ || !HasOneCharacter(room)) {
            return;
        }
        Surface background(snapshot->areaWidth(), snapshot->areaHeight());
        background.setOrigin(snapshot->originX(), snapshot->originY());
        DrawRoomBackground(room, host_.Sprites(), session_.view().floorTile, background);
        if (!(background == *snapshot)) {
            Break("the snapshot differs from the room drawn afresh");
            return;
        }
        Surface picture = background;
        picture.setOrigin(stage->originX(), stage->originY());
        if (stage->rect() != snapshot->rect()) {
            Break("the stage and the snapshot hold different parts of the room");
            return;
        }
        DrawRoomCharacter(room, host_.Sprites(), picture, background, CharacterCell(room));
        if (!(picture == *stage)) {
            Break("the stage differs from the room drawn afresh with its character");
        }
    }

    // The events due at this yield, in the order they were scheduled.
    void RunScheduled() {
        for (std::size_t i = 0; i < scheduled_.size();) {
            if (scheduled_[i].first != host_.yieldCount()) {
                ++i;
                continue;
            }
            const Event e = std::move(scheduled_[i].second);
            scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
            ++depth_;
            Apply(e);
            --depth_;
        }
    }

    void Break(std::string rule) {
        if (!broken_) {
            broken_ = std::move(rule);
        }
    }

    ScreenlessHost host_;
    Session session_;
    bool editor_;
    std::vector<std::pair<long, Event>> scheduled_;
    int scheduledCount_ = 0;
    int depth_ = 0;
    long runs_ = 0;
    long closes_ = 0;
    bool builtWithOneCharacter_ = false;
    static constexpr int PictureCheckEvery = 8;
    long runsAtLastPicture_ = -1;
    int restsSincePicture_ = 0;
    std::optional<std::string> broken_;
};

}  // namespace

std::optional<std::string> PlayRoomInput(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    RoomPlay play(in.Byte());
    play.PlayEvents(in);
    return play.Broken();
}

}  // namespace toval
