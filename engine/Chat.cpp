/*
 * Turns typed text into log lines and timed bubbles, and tells what is visible at a given time.
 * Say cleans the text, cuts it, then stores it in both the log and the bubbles. BubblesAt and
 * NextChange only read the bubbles, so a caller can draw with the first and wait until the moment
 * the second gives. Finished bubbles stay stored until a later Say removes them, which is why both
 * readers check times themselves.
 */
#include "Chat.h"

#include <algorithm>

namespace toval {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters that break a line or a column: they stand for a space in a line of chat.
bool isSpacingControl(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\u0085' ||
           c == u'\u2028' || c == u'\u2029';
}

// The C0 and C1 controls and DEL: nothing a person can see.
bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Includes zero-width characters, so a text made only of those trims to nothing and Say refuses
// it. Inside a text they are kept.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\u00A0' || c == u'\u3000' || (c >= u'\u2000' && c <= u'\u200B') ||
           c == u'\u202F' || c == u'\u205F' || c == u'\uFEFF';
}

std::u16string trimmed(std::u16string text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    // The base of the reverse search is one past the last non-blank. In an all-blank text, first
    // is the end and last the beginning, so the test below gives an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// The first `limit` characters of `text`, never half of a surrogate pair.
std::u16string_view firstCharacters(std::u16string_view text, std::size_t limit) {
    // Counts UTF-16 units while count counts characters: with a limit of 1, a text starting with a
    // surrogate pair yields two units.
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < limit; ++count) {
        at += isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]) ? 2 : 1;
    }
    return text.substr(0, at);
}

}  // namespace

std::size_t CharacterCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        at += isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]) ? 2 : 1;
    }
    return count;
}

std::u16string CleanChatText(std::u16string_view typed) {
    std::u16string clean;
    clean.reserve(typed.size());
    for (std::size_t at = 0; at < typed.size(); ++at) {
        const char16_t c = typed[at];
        // Must come before the isControl test, which also matches tabs and line ends and would
        // drop them, joining the words on either side.
        if (isSpacingControl(c)) {
            // A line end of a pasted text, CR LF too, is one space.
            if (!(c == u'\n' && at > 0 && typed[at - 1] == u'\r')) {
                clean.push_back(u' ');
            }
        } else if (isHighSurrogate(c)) {
            // A complete pair is copied whole, and the increment steps over its low half. A high
            // half without a partner adds nothing.
            if (at + 1 < typed.size() && isLowSurrogate(typed[at + 1])) {
                clean.push_back(c);
                clean.push_back(typed[++at]);
            }
        } else if (!isControl(c) && !isLowSurrogate(c)) {
            clean.push_back(c);
        }
    }
    return trimmed(std::move(clean));
}

CutText CutChatText(std::u16string_view cleaned) {
    const std::u16string_view kept = firstCharacters(cleaned, ChatTextLimit);
    // The kept part is a prefix, so equal sizes mean nothing was cut. 200 characters pass
    // unchanged; 201 become at most 200 plus the ellipsis.
    if (kept.size() == cleaned.size()) {
        return {std::u16string(cleaned), false};
    }
    // A cut between two words leaves no space before the ellipsis.
    std::u16string text = trimmed(std::u16string(kept));
    text.push_back(Ellipsis);
    return {std::move(text), true};
}

std::u16string SpeakerName(std::u16string_view typed) {
    // Trimmed again after the cut, because the 32nd character may be a space between two words.
    std::u16string name = trimmed(std::u16string(firstCharacters(CleanChatText(typed), SpeakerNameLimit)));
    return name.empty() ? std::u16string(GuestName) : name;
}

// Ten characters stand for 4000 + 10 * 40 = 4400 ms.
ChatClock Chat::StandingTime(std::u16string_view text) {
    return BubbleBaseTime + BubbleTimePerCharacter * static_cast<ChatClock>(CharacterCount(text));
}

bool Chat::Say(std::u16string_view typed, std::u16string_view name, ChatClock now) {
    CutText said = CutChatText(CleanChatText(typed));
    if (said.text.empty()) {
        return false;
    }
    std::u16string speaker = SpeakerName(name);
    log_.push_back({now, speaker, said.text});
    if (log_.size() > ChatLogLimit) {
        log_.pop_front();
    }
    // Counted before the bubble is made, so serials start at 1 and are not reused when bubbles go.
    ++said_;
    // Bubbles whose fade is over by now go; of the rest, the oldest make room for the new one.
    std::erase_if(bubbles_, [now](const Bubble& bubble) { return bubble.fadeFrom + BubbleFadeTime <= now; });
    while (bubbles_.size() >= BubbleLimit) {
        bubbles_.pop_front();
    }
    // Measured on the cut text, and before that text is moved into the bubble.
    const ChatClock standing = StandingTime(said.text);
    bubbles_.push_back({said_, now, now + standing, std::move(speaker), std::move(said.text)});
    return true;
}

std::vector<ShownBubble> Chat::BubblesAt(ChatClock now) const {
    std::vector<ShownBubble> shown;
    for (auto bubble = bubbles_.rbegin(); bubble != bubbles_.rend(); ++bubble) {
        if (bubble->at > now || now >= bubble->fadeFrom + BubbleFadeTime) {
            continue;
        }
        // With fadeFrom at 4400, the opacity at 4525 is 1 - 125 / 250 = 0.5.
        const double opacity =
            now < bubble->fadeFrom ? 1.0 : 1.0 - static_cast<double>(now - bubble->fadeFrom) / BubbleFadeTime;
        shown.push_back({bubble->serial, bubble->name, bubble->text, opacity});
    }
    return shown;
}

std::optional<ChatClock> Chat::NextChange(ChatClock now) const {
    std::optional<ChatClock> next;
    // Keeps the earliest moment strictly after now. Past moments drop out, so finished bubbles
    // leave the answer empty.
    const auto consider = [&](ChatClock moment) {
        if (moment > now && (!next || moment < *next)) {
            next = moment;
        }
    };
    // For a lone bubble said at 0 with its fade from 4400, the answer is 4400 at time 1000, 4501
    // at 4500, and nothing from 4650 on.
    for (const Bubble& bubble : bubbles_) {
        consider(bubble.at);
        if (now >= bubble.fadeFrom && now < bubble.fadeFrom + BubbleFadeTime) {
            consider(now + 1);
        }
        consider(bubble.fadeFrom);
        consider(bubble.fadeFrom + BubbleFadeTime);
    }
    return next;
}

std::optional<ChatClock> Chat::lastSaid() const {
    return log_.empty() ? std::nullopt : std::optional<ChatClock>(log_.back().at);
}

std::optional<PicturePoint> SpeakerHead(const Room& room, bool hasCharacter) {
    // Without a positive width there is no body picture whose middle could be taken.
    if (!hasCharacter || room.CharWidth <= 0) {
        return std::nullopt;
    }
    return PicturePoint{static_cast<std::int32_t>(room.CharX + room.CharWidth / 2), room.CharY};
}

}  // namespace toval
