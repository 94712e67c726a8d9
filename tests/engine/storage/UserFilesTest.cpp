// The game's own files: names that could reach outside the data folder are refused, a write
// is whole or leaves the older file as it was, and the folder and memory stores agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "StorageTestHelpers.h"
#include "engine/storage/UserFiles.h"

namespace kp {
namespace {

namespace fs = std::filesystem;

// The accepted names use letters, digits, dots, dashes and underscores, with at most one slash
// between two non-empty parts. The refused ones cover parent steps, absolute paths, hidden files,
// deeper folders, backslashes, spaces, control characters and a length of 101.
TEST(UserFilesNames, OnlyPlainNamesOneFolderDeepPass) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"drawings/drawing_0001.png", true},
        {"a.png", true},
        {"x-1_y.2", true},
        {"", false},
        {"../a.png", false},
        {"drawings/../a.png", false},
        {"/etc/passwd", false},
        {"drawings/.hidden", false},
        {"a/b/c.png", false},
        {"drawings/", false},
        {"a\\b.png", false},
        {"dr awings/a.png", false},
        {"a\n.png", false},
        {std::string(101, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(UserFiles::ValidName(c.name), c.valid) << c.name;
}

// Runs the same tests against both stores: the parameter true picks the one on disk, false the one
// in memory.
class UserFilesTest : public ::testing::TestWithParam<bool> {
protected:
    UserFilesTest() {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the path, so it is cleared before and after use.
        root_ = fs::temp_directory_path() / ("kp_files_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        if (GetParam())
            store_ = std::make_unique<FolderFileStore>(root_);
        else
            store_ = std::make_unique<MemoryFileStore>();
        // Only a raw pointer is handed over; the fixture keeps ownership.
        UserFiles::Install(store_.get());
    }
    ~UserFilesTest() override {
        // Uninstalling has to happen in the destructor body, because store_ is destroyed right
        // after it and the installed pointer would dangle.
        UserFiles::Install(nullptr);
        fs::remove_all(root_);
    }
    fs::path root_;
    std::unique_ptr<FileStore> store_;
    // Members are built before the constructor body runs, so the capture is already listening when
    // the store is made and installed.
    test::LogCapture log_;
};

TEST_P(UserFilesTest, WritesReadsListsAndRemoves) {
    EXPECT_TRUE(UserFiles::List("drawings").empty()) << "no folder yet is no file";
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "B".
    ASSERT_TRUE(UserFiles::Write("drawings/b.png", std::string("B\0b", 3)));
    ASSERT_TRUE(UserFiles::Write("drawings/a.png", "A"));
    ASSERT_TRUE(UserFiles::Write("other.txt", "x"));
    EXPECT_EQ(UserFiles::Read("drawings/b.png"), std::string("B\0b", 3));
    // b.png was written first but a.png is listed first, so the result is sorted. Names keep their
    // folder, and other.txt outside it is left out.
    EXPECT_EQ(UserFiles::List("drawings"), (std::vector<std::string>{"drawings/a.png", "drawings/b.png"}));
    ASSERT_TRUE(UserFiles::Write("drawings/a.png", "AA"));
    EXPECT_EQ(UserFiles::Read("drawings/a.png"), "AA");
    EXPECT_TRUE(UserFiles::Remove("drawings/a.png"));
    EXPECT_EQ(UserFiles::Read("drawings/a.png"), std::nullopt);
    EXPECT_EQ(UserFiles::List("drawings").size(), 1u);
}

TEST_P(UserFilesTest, RefusedNamesReachNoStore) {
    std::vector<std::string> heard;
    // The observer holds heard by reference, so it is taken off again before the test ends.
    UserFiles::SetObserver([&](std::string_view op, const std::string& name, bool ok) {
        heard.push_back(std::string(op) + " " + name + (ok ? " ok" : " failed"));
    });
    EXPECT_FALSE(UserFiles::Write("../escape.png", "x"));
    EXPECT_EQ(UserFiles::Read("../escape.png"), std::nullopt);
    EXPECT_TRUE(UserFiles::List("..").empty());
    UserFiles::SetObserver(nullptr);
    // This is where "../escape.png" would land if it were joined to the root.
    EXPECT_FALSE(fs::exists(root_.parent_path() / "escape.png"));
    // The refused write is reported to the observer as failed, while the refused read and list are
    // not reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"write ../escape.png failed"}));
    // One line comes from the write and one from the read; the list has its own wording, counted
    // next.
    EXPECT_EQ(log_.Count("refused the file name"), 2);
    EXPECT_EQ(log_.Count("refused the folder name"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, UserFilesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Folder" : "Memory"; });

TEST(UserFilesFull, AFailedWriteKeepsTheOlderFile) {
    test::LogCapture log;
    MemoryFileStore memory;
    // With room for 10 bytes, replacing 5 by 10 fits since the old 5 are given back. One more byte
    // in b.png would make 11, and so would the 11-byte replacement, so both are refused.
    memory.capacity = 10;
    EXPECT_TRUE(memory.Write("d/a.png", "12345"));
    EXPECT_TRUE(memory.Write("d/a.png", "1234567890")) << "a file's own old bytes make room for it";
    EXPECT_FALSE(memory.Write("d/b.png", "1"));
    EXPECT_FALSE(memory.Write("d/a.png", "12345678901"));
    EXPECT_EQ(memory.Read("d/a.png"), "1234567890");
    EXPECT_EQ(memory.Read("d/b.png"), std::nullopt);

    // On disk: a part file that cannot be made (a folder in its way) leaves the file alone.
    const fs::path root = fs::temp_directory_path() / ("kp_files_full_" + std::to_string(::getpid()));
    fs::remove_all(root);
    FolderFileStore folder(root);
    ASSERT_TRUE(folder.Write("d/a.png", "old"));
    // The folder takes the very name that the part file needs, so that file cannot be opened for
    // writing.
    fs::create_directories(root / "d" / "a.png.part");
    EXPECT_FALSE(folder.Write("d/a.png", "new"));
    EXPECT_EQ(folder.Read("d/a.png"), "old");
    EXPECT_EQ(folder.List("d"), std::vector<std::string>{"d/a.png"}) << "the part file is no drawing";
    // A folder where the folder should be: nothing written, nothing thrown.
    std::ofstream(root / "e") << "file";
    // The plain file e blocks the making of a folder with the same name.
    EXPECT_FALSE(folder.Write("e/a.png", "x"));
    fs::remove_all(root);
    // Either wording counts, so the test does not fix which step of the write reports the problem.
    EXPECT_GE(log.Count("failed") + log.Count("cannot make the folder"), 2);
}

}  // namespace
}  // namespace kp
