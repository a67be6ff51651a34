#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace toval {

// Plays one input of arbitrary bytes against the headless program: the settings texts that "Run"
// reads, then key events on the stage, new presses of "Run" and closes of the main window, some of
// them delivered in the middle of a running action.
//
// The bytes, read from the front (any byte string is an input; whatever is missing is empty):
//   flags        one byte; bit 0 set: the grid texts come from an editor, their line ends are brought
//                to CR LF as the grid boxes do
//   four texts   colour, Map, Char, Furniture, each ended by a NUL byte. In a text, byte 1 followed
//                by two bytes is one 16-bit character, low byte first (a surrogate, a character
//                outside the basic plane); any other byte is the character of that code.
//   events       one letter each, anything else is passed over:
//                d<code>      a key goes down (a code of one byte: 13 is "\r", 37 to 40 are "%&'(")
//                k<lo><hi>    a key goes down, a 16-bit code with its sign
//                u            a key comes up
//                r            "Run" pressed again with the same texts
//                n<4 texts>   "Run" pressed with new texts (the flags stay)
//                c            the main window is closed
//                e<t><r><c>   an edit on the stage: tool t (modulo the six tools) on the cell of row r
//                             and column c, each one byte
//                y<lo><hi>e   event e happens at that yield of the actions to come (counted from
//                             the y), inside whatever action is then running
// As in the program, key events reach the stage only while the main window is loaded, and a main
// window that closes takes its key buffer with it.
//
// Returns a description of the first rule of the room that the play broke, or nothing when every
// check held: after every event at rest nothing is dispatching or walking and the key buffer is empty
// after a release; one release moves the character by one cell at most; a new room shows the main
// window's own title; in a room without a character a release changes neither the stage nor the title;
// an edit not made changes no text, none is made during an action, and a made one leaves the room's
// Map and Furniture grids and furniture places those a fresh "Run" of the texts gives, and the stage
// and the snapshot the room drawn afresh.
std::optional<std::string> PlayRoomInput(std::span<const std::uint8_t> bytes);

// The events a single input may hold at most, and the events it may schedule at a yield. Each bounds
// the work of one input, since a walk alone yields 8000 times.
inline constexpr int MaxRoomInputEvents = 200;
// The longest input the fuzzer makes (scripts/fuzz.sh gives it as -max_len); a longer seed would be cut.
inline constexpr std::size_t MaxRoomInputBytes = 4096;
inline constexpr int MaxScheduledEvents = 16;

}  // namespace toval
