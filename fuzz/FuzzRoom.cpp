#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "RoomInput.h"

// The libFuzzer entry: one input played against the headless program. A crash, an out-of-bounds
// access, an exception that escapes the engine or a broken rule of the room stops the fuzzer with
// the input that did it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto broken = toval::PlayRoomInput({data, size})) {
        std::fprintf(stderr, "The room broke a rule: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
