// The level-file reader over many damaged copies of real files, in every build: the fuzz target in fuzz/ runs
// the same checks over what the fuzzer finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "editor/level_records.hpp"
#include "editor/palette.hpp"

namespace tav {
namespace {

std::vector<std::string> corpus() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAVISCO_SOURCE_DIR "/fuzz/corpus/level_file")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back(text.str());
    }
    return files;
}

std::string damaged(std::string text, std::mt19937& dice) {
    const int changes = 1 + static_cast<int>(dice() % 4);
    for (int c = 0; c < changes && !text.empty(); ++c) {
        const std::size_t at = dice() % text.size();
        switch (dice() % 5) {
            case 0: text[at] = static_cast<char>(dice() % 256); break;
            case 1: text.erase(at, 1 + dice() % 8); break;
            case 2: text.resize(at); break;
            case 3: text.insert(at, text.substr(at, 1 + dice() % 40)); break;
            default: text.insert(at, 1, "|;\n=0-9"[dice() % 7]); break;
        }
    }
    return text;
}

TEST(LevelFileMutations, EveryDamagedFileIsReadOrRefusedWithAReason) {
    const std::vector<std::string> files = corpus();
    ASSERT_GE(files.size(), 3u);
    std::mt19937 dice(27);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = damaged(files[static_cast<std::size_t>(i) % files.size()], dice);
        const LevelFileRead r = read_level_file(text, 320, 240);
        if (!r.level) {
            ASSERT_FALSE(r.error.empty());
            continue;
        }
        ++accepted;
        const LevelFileRead again = read_level_file(level_file_text(*r.level), 320, 240);
        ASSERT_TRUE(again.level);
        ASSERT_EQ(again.level->records, r.level->records);
        for (const LevelRecord& rec : parse_records(r.level->records, palette_name).records) {
            ASSERT_EQ(rec.x % level_cell, 0);
            ASSERT_EQ(rec.y % level_cell, 0);
            ASSERT_LT(rec.x, level_max_size);
            ASSERT_TRUE(rec.tile || palette_name(rec.name)) << rec.name;
        }
    }
    EXPECT_GT(accepted, 0) << "some damage (inside a record) still reads";
}

}  // namespace
}  // namespace tav
