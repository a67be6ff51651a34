#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "RoomFileInput.h"

// The libFuzzer entry for the room file's reader: one input read as a room file's contents. A crash,
// an out-of-bounds access, an exception that escapes or a room that does not come back the same
// stops the fuzzer with the input that did it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto broken = toval::ReadRoomFileInput({data, size})) {
        std::fprintf(stderr, "The room file broke a rule: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
