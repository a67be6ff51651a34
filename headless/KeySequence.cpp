/*
 * Turns the text of a key script into a list of session events, all or nothing. ParseKeySequence
 * cuts the text at blanks and hands each token to readToken, which appends the token's events or
 * refuses it; the first refusal drops the events gathered so far. One clock runs through the whole
 * parse: wait tokens move it on without making an event, and each said line is stamped with its
 * value at that point. Numbers go through readCode, so digits are judged alike in every form.
 */
#include "KeySequence.h"

#include <QString>

#include <charconv>

namespace toval {

namespace {

// Reads a whole decimal number or nothing. The first character must be a digit because from_chars
// would take a minus sign; "13x" fails as the reading stops before the end, and a number too big
// for int fails with an error.
std::optional<int> readCode(std::string_view digits) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return code;
}

// A coordinate of a click: a whole number, negative ones (off the stage) included.
std::optional<int> readCoordinate(std::string_view digits) {
    // The sign is taken off here since readCode refuses it: "-12" gives 12, then -12, while "--5"
    // is refused.
    if (digits.starts_with('-')) {
        const std::optional<int> magnitude = readCode(digits.substr(1));
        return magnitude ? std::optional<int>(-*magnitude) : std::nullopt;
    }
    return readCode(digits);
}

// A percent-encoded text as its bytes, or nothing when a "%" is not followed by two hex digits.
std::optional<std::string> percentDecoded(std::string_view encoded) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        if (encoded[at] != '%') {
            bytes.push_back(encoded[at]);
            continue;
        }
        // Both digits must lie inside the text: "%2" is refused, while "%41" passes and gives 4 *
        // 16 + 1 = 65, the letter A.
        if (at + 2 >= encoded.size())
            return std::nullopt;
        const int high = hex(encoded[at + 1]);
        const int low = hex(encoded[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
        // Steps over the two digits; the loop itself steps over the percent sign.
        at += 2;
    }
    return bytes;
}

// The events of one token, appended to events; false when the token means nothing.
bool readToken(std::string_view token, std::vector<SessionEvent>& events, ChatClock& clock) {
    using Kind = SessionEvent::Kind;
    if (token == "run") {
        events.push_back({Kind::Run});
        return true;
    }
    if (token.starts_with("say:")) {
        std::optional<std::string> text = percentDecoded(token.substr(4));
        if (!text)
            return false;
        // Decoding gives raw bytes, so UTF-8 is read only now, when a character spread over
        // several %XX is whole again.
        const QString said = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
        events.push_back({Kind::Say, 0, 0, 0, said.toStdU16String(), clock});
        return true;
    }
    if (token.starts_with("wait:")) {
        const std::optional<int> milliseconds = readCode(token.substr(5));
        if (!milliseconds)
            return false;
        // Adds to the caller's clock: "wait:500 say:a wait:200 say:b" stamps a with 500 and b with
        // 700.
        clock += *milliseconds;
        return true;
    }
    if (token.starts_with("click:")) {
        const std::string_view point = token.substr(6);
        const std::size_t comma = point.find(',');
        const std::optional<int> x = readCoordinate(point.substr(0, comma));
        // Without a comma x is read from the whole rest, and y stays empty, so "click:5" is
        // refused.
        const std::optional<int> y =
            comma == std::string_view::npos ? std::nullopt : readCoordinate(point.substr(comma + 1));
        if (!x || !y)
            return false;
        events.push_back({Kind::Click, 0, *x, *y});
        return true;
    }
    // Reading the first character needs a token that is not empty, which ParseKeySequence ensures.
    if (token.front() == 'd' || token.front() == 'u') {
        const std::optional<int> code = readCode(token.substr(1));
        if (!code)
            return false;
        events.push_back({token.front() == 'd' ? Kind::KeyPress : Kind::KeyRelease, *code});
        return true;
    }
    // Splits at the first plus, so "1+2+3" is refused: "2+3" is no code.
    if (const std::size_t plus = token.find('+'); plus != std::string_view::npos) {
        const std::optional<int> a = readCode(token.substr(0, plus));
        const std::optional<int> b = readCode(token.substr(plus + 1));
        if (!a || !b)
            return false;
        events.insert(
            events.end(),
            {{Kind::KeyPress, *a}, {Kind::KeyPress, *b}, {Kind::KeyRelease, *b}, {Kind::KeyRelease, *a}});
        return true;
    }
    const std::optional<int> code = readCode(token);
    if (!code)
        return false;
    events.insert(events.end(), {{Kind::KeyPress, *code}, {Kind::KeyRelease, *code}});
    return true;
}

}  // namespace

std::optional<std::vector<SessionEvent>> ParseKeySequence(std::string_view text, std::string& error) {
    std::vector<SessionEvent> events;
    // The chat's clock: lines are said at 0 but for the time wait:MS lets pass before them.
    ChatClock clock = 0;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        // Starts on a character that is no blank, so the token has at least one character and the
        // outer loop moves on.
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        const std::string_view token = text.substr(at, end - at);
        if (!readToken(token, events, clock)) {
            error = "bad key \"" + std::string(token) +
                    "\" in --keys (d<code>, u<code>, <code>, <a>+<b>, click:X,Y, run, say:TEXT or wait:MS)";
            return std::nullopt;
        }
        at = end;
    }
    // Text that is empty or all blanks gives an empty list, which is a success and not the empty
    // optional of a failure.
    return events;
}

}  // namespace toval
