#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "DefaultRoom.h"
#include "HeadlessHost.h"
#include "Session.h"
#include "TestSprites.h"

namespace toval {

// rows copies of one line as a grid text.
inline std::u16string RepeatedLines(int rows, std::u16string_view line) {
    return GridText(std::vector<std::u16string_view>(static_cast<std::size_t>(rows), line));
}

// A session with headless windows and the test sprites, for presses of "Run" one after another.
struct RoomSession {
    HeadlessHost host{MakeTestSprites()};
    Session session{host};
    Room& room = session.room();

    void run(const SettingsTexts& texts) {
        session.texts() = texts;
        session.PressRun();
    }
    void run(std::u16string map, std::u16string chars, std::u16string furni,
             std::u16string color = u"26,26,26") {
        run(SettingsTexts{std::move(color), std::move(map), std::move(chars), std::move(furni)});
    }
    void runDefault() { run(DefaultSettingsTexts()); }

    Surface& stage() { return *host.Stage(); }
    Surface& snapshot() { return *host.Snapshot(); }
    int cell(int row, int column) const { return TileIndex(room, row, column); }
};

struct BuiltRoom : ::testing::Test, RoomSession {};

}  // namespace toval
