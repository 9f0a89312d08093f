// The end of a log file a recorder writes: what Look reports after the file
// is appended to, truncated, replaced or removed, and the whole lines read
// from where the last read stopped.

#include "analysis/files/log_tail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/base/errors.h"
#include "tests/support/scratch_directory.h"

namespace korvale {
namespace {

using namespace std::string_literals;
using Change = LogTail::Change;

class LogTailTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "following a log is the Linux window's: on Windows the log is shared for reading "
                        "only, so a recorder's file cannot be read while it is written, and stat gives no "
                        "inode to tell a replaced file from an appended one";
#endif
        path_ = dir_.Write("run.hml", "80, a\r\n");
        tail_.Restart(7, "");
    }

    void AppendToFile(const std::string& bytes) const {
        std::ofstream file(path_, std::ios::binary | std::ios::app);
        file << bytes;
    }

    test::ScratchDirectory dir_;
    std::string path_;
    LogTail tail_{dir_.PathOf("run.hml")};
};

TEST_F(LogTailTest, UnchangedFileHasNothingNew) {
    EXPECT_EQ(tail_.Look(), Change::kNone);
    EXPECT_EQ(tail_.TakeCompleteLines(), "");
}

TEST_F(LogTailTest, AppendedLinesAreReadAndAnUnfinishedOneWaitsForItsBreak) {
    AppendToFile("80, b\r\n80, c");
    EXPECT_EQ(tail_.Look(), Change::kGrown);
    EXPECT_EQ(tail_.TakeCompleteLines(), "80, b\r\n");
    EXPECT_EQ(tail_.Unfinished(), "80, c");
    EXPECT_EQ(tail_.Look(), Change::kNone);
    AppendToFile("d\r");
    EXPECT_EQ(tail_.Look(), Change::kGrown);
    EXPECT_EQ(tail_.TakeCompleteLines(), "80, cd\r");
    EXPECT_EQ(tail_.Unfinished(), "");
}

TEST_F(LogTailTest, ReadsOnlyWhatFollowsTheLastRead) {
    // The first line overwritten in place, same length: a reader that read the
    // whole file again would bring back "80, X".
    {
        std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
        file << "80, X";
    }
    AppendToFile("80, b\n");
    EXPECT_EQ(tail_.TakeCompleteLines(), "80, b\n");
}

TEST_F(LogTailTest, NulHandsOnEverythingSinceTheTextEndsThere) {
    AppendToFile("80, b\0rest"s);
    EXPECT_EQ(tail_.TakeCompleteLines(), "80, b\0rest"s);
    EXPECT_EQ(tail_.Unfinished(), "");
}

TEST_F(LogTailTest, ShorterOrReplacedFileIsRewrittenAndAMissingOneVanished) {
    std::filesystem::resize_file(path_, 3);
    EXPECT_EQ(tail_.Look(), Change::kRewritten);

    dir_.Write("run.hml", "80, a\r\n");
    tail_.Restart(7, "");
    // A longer file renamed into its place is another file, not an append.
    dir_.Write("new.hml", "80, a\r\n80, b\r\n");
    std::filesystem::rename(dir_.path() / "new.hml", path_);
    EXPECT_EQ(tail_.Look(), Change::kRewritten);

    std::filesystem::remove(path_);
    EXPECT_EQ(tail_.Look(), Change::kVanished);
    try {
        tail_.TakeCompleteLines();
        ADD_FAILURE() << "no open error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path_ + "\". No such file or directory");
    }
}

TEST_F(LogTailTest, HeldBackLineIsKeptWhenReadingFails) {
    tail_.Restart(7, "80, par");
    std::filesystem::remove(path_);
    EXPECT_THROW(tail_.TakeCompleteLines(), EFOpenError);
    EXPECT_EQ(tail_.Unfinished(), "80, par");
}

}  // namespace
}  // namespace korvale
