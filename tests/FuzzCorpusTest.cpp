#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RoomInput.h"

namespace toval {
namespace {

// Every input of the fuzz target's committed corpus, replayed in the ordinary builds: the seeds and the
// inputs that once found a fault keep their rooms at rest and their moves to one cell.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TOVAL_FUZZ_CORPUS)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, PlaysWithoutBreakingARuleOfTheRoom) {
    std::ifstream file(std::filesystem::path(TOVAL_FUZZ_CORPUS) / GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    EXPECT_LE(bytes.size(), MaxRoomInputBytes) << "the fuzzer would cut this seed short";
    const std::optional<std::string> broken = PlayRoomInput(bytes);
    EXPECT_FALSE(broken) << *broken;
}

// A test is named after its file, with every character a test name cannot hold (the "-" of libFuzzer's
// crash-<hash> files) as "_".
std::string TestName(const ::testing::TestParamInfo<std::string>& file) {
    std::string name = file.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzCorpus, ::testing::ValuesIn(CorpusFiles()), TestName);

}  // namespace
}  // namespace toval
