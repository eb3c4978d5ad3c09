#include "platform/files/storage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tav {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh folder of its own, removed afterwards.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tav-storage-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Every entry of the folder, hidden ones included.
    std::vector<std::string> entries(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(StorageTest, CreatesItsFolderAndReadsBackWhatItWrote) {
    Storage s((root_ / "save" / "data").string());
    EXPECT_TRUE(fs::is_directory(root_ / "save" / "data"));
    EXPECT_FALSE(s.exists("options.ini"));
    EXPECT_FALSE(s.read_text("options.ini").has_value());

    ASSERT_TRUE(s.write_text("options.ini", "music=1\nsound=0"));
    EXPECT_TRUE(s.exists("options.ini"));
    EXPECT_EQ(s.read_text("options.ini"), "music=1\nsound=0");

    const std::string bytes("a\0b\xff\r\n", 6);
    ASSERT_TRUE(s.write_text("raw.bin", bytes));
    EXPECT_EQ(s.read_text("raw.bin"), bytes);
}

TEST_F(StorageTest, LinesRoundTripAndLoseTheirLineEnds) {
    Storage s(root_.string());
    const std::vector<std::string> lines = {"room rm_beginning", "", "  block 320 304", "end"};
    ASSERT_TRUE(s.write_lines("mine.lvl", lines));
    EXPECT_EQ(s.read_text("mine.lvl"), "room rm_beginning\n\n  block 320 304\nend\n");
    EXPECT_EQ(s.read_lines("mine.lvl"), lines);

    // Files from elsewhere: Windows line ends, no final line end.
    std::ofstream(root_ / "dos.lvl", std::ios::binary) << "one\r\ntwo\r\nthree";
    EXPECT_EQ(s.read_lines("dos.lvl"), (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_TRUE(s.write_text("empty.lvl", ""));
    EXPECT_EQ(s.read_lines("empty.lvl"), std::vector<std::string>{});
}

TEST_F(StorageTest, ValidNames) {
    struct Case { std::string name; bool ok; };
    for (const auto& c : std::vector<Case>{
             {"level1.lvl", true}, {"My Level (2).lvl", true}, {"caf\xc3\xa9.lvl", true}, {"a.b.c", true},
             {"", false}, {"..", false}, {".", false}, {"../x", false}, {"a/b", false}, {"a\\b", false},
             {".hidden", false}, {"a..b", false}, {"/etc", false}, {"tab\there", false},
             {std::string("nul\0x", 5), false}, {"del\x7f", false}, {std::string(201, 'a'), false}}) {
        EXPECT_EQ(Storage::valid_name(c.name), c.ok) << '"' << c.name << '"';
    }
}

TEST_F(StorageTest, RefusedNameTouchesNothing) {
    Storage s((root_ / "data").string());
    // Targets the refused names would reach if they were let through.
    std::ofstream(root_ / "x") << "outside";
    fs::create_directories(root_ / "data" / "a");
    std::ofstream(root_ / "data" / "a" / "b") << "nested";
    std::ofstream(root_ / "data" / ".hidden") << "hidden";

    for (const std::string name : {"../x", "a/b", ".hidden", ""}) {
        EXPECT_FALSE(s.write_text(name, "overwritten")) << name;
        EXPECT_FALSE(s.write_lines(name, {"overwritten"})) << name;
        EXPECT_FALSE(s.exists(name)) << name;
        EXPECT_FALSE(s.read_text(name).has_value()) << name;
        EXPECT_FALSE(s.read_lines(name).has_value()) << name;
        EXPECT_FALSE(s.remove(name)) << name;
    }
    EXPECT_EQ(s.read_text("x"), std::nullopt);
    std::string text;
    std::ifstream(root_ / "x") >> text;
    EXPECT_EQ(text, "outside");
    std::ifstream(root_ / "data" / "a" / "b") >> text;
    EXPECT_EQ(text, "nested");
    std::ifstream(root_ / "data" / ".hidden") >> text;
    EXPECT_EQ(text, "hidden");
    EXPECT_EQ(entries(root_ / "data"), (std::vector<std::string>{".hidden", "a"}));
    EXPECT_TRUE(s.written().empty());
}

TEST_F(StorageTest, WriteReplacesTheOldFileAndLeavesNoTemporaryBehind) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("save.dat", std::string(10000, 'o')));
    ASSERT_TRUE(s.write_text("save.dat", "new"));
    EXPECT_EQ(s.read_text("save.dat"), "new");
    EXPECT_EQ(entries(root_), std::vector<std::string>{"save.dat"});
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFile) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("save.dat", "old"));
    // A folder where the temporary file would go makes the write fail before the rename.
    fs::create_directories(root_ / ".save.dat.tmp" / "blocker");
    EXPECT_FALSE(s.write_text("save.dat", "new"));
    EXPECT_EQ(s.read_text("save.dat"), "old");
}

TEST_F(StorageTest, RemoveDeletesOnlyThatFile) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("a.lvl", "1"));
    ASSERT_TRUE(s.write_text("b.lvl", "2"));
    EXPECT_TRUE(s.remove("a.lvl"));
    EXPECT_FALSE(s.remove("a.lvl"));
    EXPECT_FALSE(s.exists("a.lvl"));
    EXPECT_TRUE(s.exists("b.lvl"));
}

TEST_F(StorageTest, ListMatchesWildcardsSorted) {
    Storage s(root_.string());
    for (const char* name : {"zeta.lvl", "alpha.lvl", "beta.lvl.bak", "options.ini", "b.lvl", "lvl"}) {
        ASSERT_TRUE(s.write_text(name, "x"));
    }
    fs::create_directories(root_ / "folder.lvl");
    std::ofstream(root_ / ".secret.lvl") << "x";

    EXPECT_EQ(s.list("*.lvl"), (std::vector<std::string>{"alpha.lvl", "b.lvl", "zeta.lvl"}));
    EXPECT_EQ(s.list("?.lvl"), std::vector<std::string>{"b.lvl"});
    EXPECT_EQ(s.list("*lvl*").size(), 5u);
    EXPECT_EQ(s.list("options.ini"), std::vector<std::string>{"options.ini"});
    EXPECT_TRUE(s.list("*.sav").empty());
}

TEST(Wildcard, Patterns) {
    struct Case { const char* pattern; const char* name; bool match; };
    for (const Case c : {Case{"*", "", true}, {"*", "abc", true}, {"?", "", false}, {"a*c", "abbbc", true},
                         {"a*c", "abcd", false}, {"*.lvl", "x.lvl.lvl", true}, {"*a*b", "aXbXb", true},
                         {"a?c", "abc", true}, {"a?c", "ac", false}, {"**x", "abx", true}, {"", "", true},
                         {"", "a", false}, {"abc", "abd", false}}) {
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST_F(StorageTest, WrittenNamesEachOnceInFirstWriteOrder) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("b.sav", "1"));
    ASSERT_TRUE(s.write_lines("a.lvl", {"x"}));
    ASSERT_TRUE(s.write_text("b.sav", "2"));
    EXPECT_EQ(s.written(), (std::vector<std::string>{"b.sav", "a.lvl"}));
    EXPECT_EQ(s.dir(), root_.string());
}

TEST_F(StorageTest, TellsAFilesSizeBeforeItIsRead) {
    Storage s(root_.string());
    EXPECT_FALSE(s.file_size("level.lvl"));
    ASSERT_TRUE(s.write_text("level.lvl", "12345"));
    EXPECT_EQ(s.file_size("level.lvl"), 5u);
    EXPECT_FALSE(s.file_size("../level.lvl")) << "a refused name has no size";
    fs::create_directories(root_ / "folder.lvl");
    EXPECT_FALSE(s.file_size("folder.lvl")) << "a folder is no file";
}

}  // namespace
}  // namespace tav
