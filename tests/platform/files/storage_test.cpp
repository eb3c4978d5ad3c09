#include "platform/files/storage.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files/atomic_write.hpp"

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

// While it lives, no file may grow past `bytes`: a write beyond fails as on a full disk, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_signal_)(int) = SIG_DFL;
};

TEST_F(StorageTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryBehind) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("save.dat", "old"));
    {
        const FileSizeLimit full(16);
        EXPECT_FALSE(s.write_text("save.dat", std::string(1000, 'n')));
    }
    EXPECT_NE(s.last_error().find("save.dat"), std::string::npos) << s.last_error();
    EXPECT_EQ(s.read_text("save.dat"), "old");
    EXPECT_EQ(entries(root_), std::vector<std::string>{"save.dat"});
}

TEST_F(StorageTest, AWriteNeverReplacesWhatIsNotARegularFile) {
    Storage s(root_.string());
    fs::create_directories(root_ / "folder.dat");
    ASSERT_EQ(mkfifo((root_ / "pipe.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", root_ / "link.dat");
    for (const char* name : {"folder.dat", "pipe.dat", "link.dat"}) {
        EXPECT_FALSE(s.write_text(name, "x")) << name;
    }
    EXPECT_TRUE(fs::is_directory(root_ / "folder.dat"));
    EXPECT_TRUE(fs::is_fifo(root_ / "pipe.dat"));
    EXPECT_TRUE(fs::is_symlink(root_ / "link.dat"));
}

TEST_F(StorageTest, ReadsOnlyThePrefixItIsAskedFor) {
    Storage s(root_.string());
    ASSERT_TRUE(s.write_text("big.dat", "12\n34\n" + std::string(100000, 'x')));
    EXPECT_EQ(s.read_text("big.dat", 4), "12\n3");
    EXPECT_EQ(s.read_lines("big.dat", 6), (std::vector<std::string>{"12", "34"}));
    EXPECT_EQ(s.read_text("big.dat")->size(), 100006u);
}

// Two games sharing a folder write the same name over and over; a third party reading it meanwhile must only
// ever see one of the two whole files (a temporary name shared by both writers let one truncate the other's).
TEST_F(StorageTest, TwoWritersOfOneNameNeverTearTheFile) {
    Storage first(root_.string()), second(root_.string());
    const std::string a(20000, 'a'), b(30000, 'b');
    ASSERT_TRUE(first.write_text("Settings.dat", a));
    std::atomic<bool> done{false};
    std::atomic<int> failed_writes{0};
    auto writer = [&](Storage& s, const std::string& text) {
        for (int i = 0; i < 150; ++i)
            if (!s.write_text("Settings.dat", text)) ++failed_writes;
    };
    std::thread w1(writer, std::ref(first), std::cref(a)), w2(writer, std::ref(second), std::cref(b));
    std::thread closer([&] {
        w1.join();
        w2.join();
        done = true;
    });
    int torn = 0, reads = 0;
    while (!done) {
        std::ifstream in(root_ / "Settings.dat", std::ios::binary);
        const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++reads;
        if (seen != a && seen != b) ++torn;
    }
    closer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(failed_writes, 0);
    EXPECT_EQ(entries(root_), std::vector<std::string>{"Settings.dat"});
}

TEST(TemporaryNames, AreHiddenBesideTheTargetAndNeverRepeat) {
    const std::string one = temporary_name_for("/data/Settings.dat"), two = temporary_name_for("/data/Settings.dat");
    EXPECT_NE(one, two);
    EXPECT_EQ(one.rfind("/data/.Settings.dat.", 0), 0u) << one;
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
                         {"", "a", false}, {"abc", "abd", false},
                         // A '*' in the name is a letter like any other; the pattern's '*' still spans it.
                         {"*", "*x", true}, {"*x", "*x", true}, {"a*", "a*b", true}, {"?x", "*x", true}}) {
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

}  // namespace
}  // namespace tav
