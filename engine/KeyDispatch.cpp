/*
 * Gathers key codes as text such as "12;7;" and turns them into at most one action per dispatch: a
 * diagonal walk, a straight walk or the use of the faced object. KeyDown appends to the buffer;
 * DispatchKeys decodes it, acts and leaves it empty. The room's IsDispatching flag keeps a second
 * dispatch from starting an action inside the first.
 */
#include "KeyDispatch.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "DrinkMachine.h"
#include "WalkDiagonal.h"
#include "WalkStraight.h"

namespace toval {

namespace {

// The whole piece must be a number from 0 to 32767; an empty piece, stray characters or an
// overflow such as "40000" give 0.
std::int16_t codeValue(std::string_view digits) {
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0) {
        return 0;
    }
    return value;
}

// A chord is one of four unordered pairs of arrow keys, tested in this order.
enum class Chord { None, UpRight, UpLeft, LeftDown, RightDown };

Chord chordOf(int first, int second) {
    const auto pair = [&](int a, int b) {
        return (first == a && second == b) || (first == b && second == a);
    };
    if (pair(KeyCode::Up, KeyCode::Right))
        return Chord::UpRight;
    if (pair(KeyCode::Up, KeyCode::Left))
        return Chord::UpLeft;
    if (pair(KeyCode::Left, KeyCode::Down))
        return Chord::LeftDown;
    if (pair(KeyCode::Right, KeyCode::Down))
        return Chord::RightDown;
    return Chord::None;
}

// Ends a dispatch on every path, also one that an exception leaves: the flag down, the buffer empty.
class DispatchScope {
public:
    // Holds references, so the room and the buffer must outlive the scope.
    DispatchScope(Room& room, std::string& buffer) : room_(room), buffer_(buffer) {
        room_.IsDispatching = True;
    }
    ~DispatchScope() {
        room_.IsDispatching = False;
        // Also drops codes appended while the action was running.
        buffer_.clear();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    Room& room_;
    std::string& buffer_;
};

// A chord wins over single keys. Two codes that form none, such as Left then Right, act on the
// first alone.
void startAction(Room& room, Host& host, DecodedKeys keys) {
    const Chord chord = chordOf(keys.first, keys.second);
    if (chord != Chord::None) {
        const Boolean upLeft = ToBoolean(chord == Chord::UpLeft);
        const Boolean leftDown = ToBoolean(chord == Chord::LeftDown);
        const Boolean upRight = ToBoolean(chord == Chord::UpRight);
        const Boolean rightDown = ToBoolean(chord == Chord::RightDown);
        // The second code goes along because the chord no longer tells which key came first.
        WalkDiagonal(room, host, upLeft, leftDown, upRight, rightDown, keys.second);
        return;
    }
    const auto walk = [&](int code) {
        const Boolean moveLeft = ToBoolean(code == KeyCode::Left);
        const Boolean moveRight = ToBoolean(code == KeyCode::Right);
        const Boolean moveUp = ToBoolean(code == KeyCode::Up);
        const Boolean moveDown = ToBoolean(code == KeyCode::Down);
        WalkStraight(room, host, moveLeft, moveRight, moveUp, moveDown);
    };
    switch (keys.first) {
        case KeyCode::Enter:
            UseFacingObject(room, host);
            break;
        case KeyCode::Left:
        case KeyCode::Up:
        case KeyCode::Right:
        case KeyCode::Down:
            walk(keys.first);
            break;
        default:
            break;
    }
}

}  // namespace

void KeyDown(std::string& KeyBuffer, int code) {
    // A negative code would decode to 0 yet still count as an item, and so could spoil a chord.
    if (code < 0) {
        return;
    }
    KeyBuffer += std::to_string(code);
    KeyBuffer += ';';
}

DecodedKeys DecodeKeyBuffer(const std::string& KeyBuffer) {
    // Every item ends with ";": n items are n codes and an empty last piece.
    std::vector<std::string_view> pieces;
    if (!KeyBuffer.empty()) {
        std::string_view rest = KeyBuffer;
        for (std::size_t end; (end = rest.find(';')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            pieces.push_back(rest.substr(0, end));
        }
        pieces.push_back(rest);
    }
    // "12;7;" splits into "12", "7" and an empty piece, which makes 2 codes.
    const std::size_t codes = pieces.empty() ? 0 : pieces.size() - 1;
    DecodedKeys keys;
    if (codes >= 1) {
        keys.first = codeValue(pieces[0]);
    }
    // With three or more codes the second is left unset, so "12;7;9;" yields only 12 and cannot
    // form a chord.
    if (codes == 2) {
        keys.second = codeValue(pieces[1]);
    }
    return keys;
}

void DispatchKeys(Room& room, Host& host, std::string& KeyBuffer) {
    // This test comes before the scope is made; otherwise the nested call's destructor would lower
    // the flag while the outer action still runs.
    if (room.IsDispatching != False) {
        // A release during an action: the action goes on, the keys so far are dropped.
        KeyBuffer.clear();
        return;
    }
    const DispatchScope scope(room, KeyBuffer);
    // The codes are copied out as numbers, so a nested call may clear the buffer during the
    // action.
    const DecodedKeys keys = DecodeKeyBuffer(KeyBuffer);
    // While the room is walking no action starts, but the scope still discards the keys.
    if (room.IsWalking == False) {
        startAction(room, host, keys);
    }
}

}  // namespace toval
