#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Projection.h"
#include "Room.h"

namespace toval {

// Milliseconds on a clock the caller keeps: the windows' steady clock, the headless program's or a
// test's. Only differences between two readings mean anything.
using ChatClock = std::int64_t;

// A line said keeps at most this many characters; a longer one is cut there and ends with "…".
inline constexpr std::size_t ChatTextLimit = 200;
// The speaker's name keeps at most this many characters.
inline constexpr std::size_t SpeakerNameLimit = 32;
// The name of a speaker who gave none.
inline constexpr std::u16string_view GuestName = u"Guest";
// The chat log keeps the last this many lines.
inline constexpr std::size_t ChatLogLimit = 1000;
// At most this many bubbles are over the character at once.
inline constexpr std::size_t BubbleLimit = 4;
// A bubble stays BubbleBaseTime plus BubbleTimePerCharacter for each character of its text, then
// fades out over BubbleFadeTime.
inline constexpr ChatClock BubbleBaseTime = 4000;
inline constexpr ChatClock BubbleTimePerCharacter = 40;
inline constexpr ChatClock BubbleFadeTime = 250;
// The ellipsis that ends a cut line.
inline constexpr char16_t Ellipsis = u'\u2026';

// Characters (Unicode code points, a surrogate pair counting once) of a UTF-16 text.
std::size_t CharacterCount(std::u16string_view text);

// A text as a line of chat can hold it: line ends and tabs become spaces, every other control
// character is dropped, as is a lone half of a surrogate pair; spaces at both ends are trimmed.
std::u16string CleanChatText(std::u16string_view typed);

// What a cleaned text says: itself, or when it has more than ChatTextLimit characters, its first
// ChatTextLimit characters, without the spaces they end with, and an ellipsis.
struct CutText {
    std::u16string text;
    bool cut = false;
};
CutText CutChatText(std::u16string_view cleaned);

// The speaker's name as the Account box gives it: cleaned like a line of chat, at most
// SpeakerNameLimit characters, and GuestName when nothing is left.
std::u16string SpeakerName(std::u16string_view typed);

// A line of the chat log: when it was said, who said it and what.
struct ChatLine {
    ChatClock at = 0;
    std::u16string name;
    std::u16string text;
};

// A bubble over the character at a moment: its line, how opaque it is (1 while it stands, falling to
// 0 over its fade) and a number that no other bubble of the chat has.
struct ShownBubble {
    std::uint64_t serial = 0;
    std::u16string name;
    std::u16string text;
    double opacity = 1.0;
    friend bool operator==(const ShownBubble&, const ShownBubble&) = default;
};

// The chat of one run of the program: the log of every line said, and the bubbles of the last ones.
// Time is the caller's: each call says when it happens, so a test can play a minute in a moment.
class Chat {
public:
    // `name` says `typed` at `now`: the text is cleaned and cut, logged and put in a new bubble, the
    // oldest of the bubbles going when there would be more than BubbleLimit. A text that is blank once
    // cleaned says nothing; the answer tells whether something was said.
    bool Say(std::u16string_view typed, std::u16string_view name, ChatClock now);

    // The last ChatLogLimit lines said, the oldest first.
    const std::deque<ChatLine>& log() const { return log_; }
    // Lines said since the start, the ones no longer in the log included.
    std::uint64_t linesSaid() const { return said_; }

    // The bubbles shown at `now`, the newest first. A bubble said after `now` is not shown yet.
    std::vector<ShownBubble> BubblesAt(ChatClock now) const;
    // The next moment after `now` when what BubblesAt answers changes by itself (a fade begins or a
    // bubble goes), or nothing when no bubble is left to change. During a fade the answer is `now`
    // plus one: the opacity changes all the time.
    std::optional<ChatClock> NextChange(ChatClock now) const;
    // When the last line was said, or nothing before the first.
    std::optional<ChatClock> lastSaid() const;

    // How long a bubble of `text` stands before its fade begins.
    static ChatClock StandingTime(std::u16string_view text);

private:
    struct Bubble {
        std::uint64_t serial;
        ChatClock at;
        ChatClock fadeFrom;  // at + its standing time
        std::u16string name;
        std::u16string text;
    };

    std::deque<ChatLine> log_;
    std::deque<Bubble> bubbles_;  // the oldest first
    std::uint64_t said_ = 0;
};

// Where the character's head is in the room picture: the middle of the top edge of its body's picture,
// or nothing when the room on the stage has no character. `hasCharacter` says whether the last room
// built has one (see CharacterCell), since the body's place outlives a room without it.
std::optional<PicturePoint> SpeakerHead(const Room& room, bool hasCharacter);

}  // namespace toval
