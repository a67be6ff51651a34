#include "RoomInput.h"

#include <utility>
#include <vector>

#include "HeadlessHost.h"
#include "Session.h"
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

struct Event {
    enum class Kind { Nothing, KeyDown, KeyUp, Run, NewRun, Close };
    Kind kind = Kind::Nothing;
    int code = 0;
    SettingsTexts texts;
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
        Event e;
        switch (in.Byte()) {
            case 'd':
                e.kind = Event::Kind::KeyDown;
                e.code = in.Byte();
                break;
            case 'k':
                e.kind = Event::Kind::KeyDown;
                e.code = static_cast<std::int16_t>(in.Word());
                break;
            case 'u':
                e.kind = Event::Kind::KeyUp;
                break;
            case 'r':
                e.kind = Event::Kind::Run;
                break;
            case 'n':
                e.kind = Event::Kind::NewRun;
                e.texts = ReadTexts(in);
                break;
            case 'c':
                e.kind = Event::Kind::Close;
                break;
            default:
                break;
        }
        return e;
    }

    // Plays the whole input; stops at the first broken rule.
    void PlayEvents(ByteReader& in) {
        session_.texts() = ReadTexts(in);
        Event firstRun;
        firstRun.kind = Event::Kind::Run;
        Apply(firstRun);
        for (int events = 0; events < MaxRoomInputEvents && !in.AtEnd() && !broken_; ++events) {
            ByteReader peek = in;
            if (peek.Byte() == 'y') {
                const long at = host_.yieldCount() + peek.Word();
                Event later = ReadEvent(peek);
                if (scheduledCount_ < MaxScheduledEvents && later.kind != Event::Kind::Nothing) {
                    scheduled_.emplace_back(at, std::move(later));
                    ++scheduledCount_;
                }
                in = peek;
                continue;
            }
            Apply(ReadEvent(in));
        }
    }

    const std::optional<std::string>& Broken() const { return broken_; }

private:
    // One event as the windows deliver it.
    void Apply(const Event& e) {
        switch (e.kind) {
            case Event::Kind::KeyDown:
                session_.KeyDown(e.code);
                break;
            case Event::Kind::KeyUp:
                if (host_.Stage() != nullptr) {
                    Release();
                }
                break;
            case Event::Kind::NewRun:
                session_.texts() = e.texts;
                [[fallthrough]];
            case Event::Kind::Run:
                ++runs_;
                session_.PressRun();
                break;
            case Event::Kind::Close:
                session_.CloseMainWindow();
                break;
            case Event::Kind::Nothing:
                break;
        }
        if (depth_ == 0) {
            CheckAtRest();
        }
    }

    void Release() {
        const Room& room = session_.room();
        const Grid before = room.CharGrid;
        const long runsBefore = runs_;
        session_.KeyUp();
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

    void CheckAtRest() {
        const Room& room = session_.room();
        if (room.IsDispatching != False) {
            Break("IsDispatching is true at rest");
        }
        if (room.IsWalking != False) {
            Break("IsWalking is true at rest");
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

    HeadlessHost host_;
    Session session_;
    bool editor_;
    std::vector<std::pair<long, Event>> scheduled_;
    int scheduledCount_ = 0;
    int depth_ = 0;
    long runs_ = 0;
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
