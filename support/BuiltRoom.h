#pragma once

#include <gtest/gtest.h>

#include "TestRoom.h"

namespace toval {

// The test room as a GoogleTest fixture: no room built until the test presses "Run".
struct BuiltRoom : ::testing::Test, TestRoom {
    BuiltRoom() : TestRoom(MakeTestSprites()) {}
};

}  // namespace toval
