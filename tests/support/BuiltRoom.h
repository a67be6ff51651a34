#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "DefaultRoom.h"
#include "HeadlessHost.h"
#include "Loading.h"
#include "TestSprites.h"

namespace toval {

// Lines of a grid text, each ended by CR LF as a grid box holds them.
inline std::u16string GridText(std::initializer_list<std::u16string_view> lines) {
    std::u16string text;
    for (std::u16string_view line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

// rows copies of one line as a grid text.
inline std::u16string RepeatedLines(int rows, std::u16string_view line) {
    std::u16string text;
    for (int i = 0; i < rows; ++i) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

// A room and its headless windows with the test sprites, for presses of "Run" one after another.
struct RoomSession {
    Room room;
    HeadlessHost host{MakeTestSprites()};
    ColorComponents colors;

    void run(const SettingsTexts& texts) { RunSettings(room, host, colors, texts); }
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
