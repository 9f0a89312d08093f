// Loading files where Linux decides: pipes, permissions, error texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "tests/analysis/load_log_file_fixture.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/without_root.h"

namespace korvale {
namespace {

using test::ExpectLoadFails;
using test::LoadLogFile;

TEST_F(LoadLogFile, ReadsToEndPastSizeAtOpen) {
    // A pipe has size 0 when opened; all that is written to it must still arrive.
    std::string text;
    // The text comes to about 1.7 MB, far more than the 64 KiB a Linux pipe holds by default, so
    // the loader has to go on reading while the writer is still writing.
    for (int i = 0; i < 100000; ++i) text += "80, t, " + std::to_string(i) + ", x\r\n";
    // EXPECT_NO_THROW yields no value, so the result is carried out by assignment. It stays false
    // if the load throws.
    bool changed = false;
    {
        const test::FifoWriter fifo(dir_.PathOf("growing.hml"), text);
        ASSERT_TRUE(fifo.Made()) << std::strerror(errno);
        EXPECT_NO_THROW(changed = log_.LoadLogFile(dir_.PathOf("growing.hml")));
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(log_.Text(), text);
    EXPECT_EQ(log_.LineCount(), 100000);
}

TEST_F(LoadLogFile, MissingFileGivesOpenError) {
    const std::string file = dir_.PathOf("missing.hml");
    ExpectLoadFails(log_, file, "Cannot open file \"" + file + "\". No such file or directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, RelativeNameIsExpandedInMessage) {
    // The process id keeps the name apart from that of another test process running in the same
    // directory.
    const std::string name = "korvale-missing-" + std::to_string(getpid()) + ".hml";
    const std::string expected = (std::filesystem::current_path() / name).string();
    ExpectLoadFails(log_, name, "Cannot open file \"" + expected + "\". No such file or directory");
    // A leading "./" is folded away: from /work, both spellings are reported as
    // /work/korvale-missing-N.hml.
    ExpectLoadFails(log_, "./" + name, "Cannot open file \"" + expected + "\". No such file or directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, DirectoryGivesOpenError) {
    const std::string path = dir_.path().string();
    // Linux lets open() succeed on a directory for reading and gives EISDIR only at the read, yet
    // the loader must report it as an open error. ExpectLoadFails catches nothing but EFOpenError.
    ExpectLoadFails(log_, path, "Cannot open file \"" + path + "\". Is a directory");
    ExpectFormerText();
}

TEST_F(LoadLogFile, UnreadableFileGivesOpenError) {
    const std::string file = dir_.Write("secret.hml", "80, a, 1, b\r\n");
    ASSERT_EQ(chmod(file.c_str(), 0000), 0);
    // Other users must be able to search the directory. Otherwise "Permission denied" could come
    // from the path and the file's own mode would go untested.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    // Root reads any file: the load runs without it.
    const std::optional<std::string> seen = test::RunWithoutRoot([&] {
        // The outcome is returned as text, so a single comparison after the call covers both the
        // message and the log's content.
        std::string failure = "no failure";
        try {
            log_.LoadLogFile(file);
        } catch (const EFOpenError& e) {
            failure = e.what();
        } catch (...) {
            failure = "a failure other than EFOpenError";
        }
        return failure + "\nthen held: " + std::string(log_.Text());
    });
    if (!seen) GTEST_SKIP() << test::kCannotGiveUpRoot;
    EXPECT_EQ(*seen, "Cannot open file \"" + file + "\". Permission denied\nthen held: " + kFormerText);
}

TEST_F(LoadLogFile, ReadFailureAfterOpenGivesReadError) {
    // /proc/self/mem opens for reading, but reading at offset 0 (an address
    // never mapped) fails with EIO.
    const std::string file = "/proc/self/mem";
    // The probe tells a system where the file cannot be opened at all, which skips the test, from
    // the read failure wanted here.
    const int probe = open(file.c_str(), O_RDONLY);
    if (probe < 0) GTEST_SKIP() << file << " cannot be opened here: " << std::strerror(errno);
    close(probe);
    try {
        log_.LoadLogFile(file);
        ADD_FAILURE() << "loading " << file << " did not fail";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read file \"/proc/self/mem\". Input/output error");
    }
    ExpectFormerText();
}

}  // namespace
}  // namespace korvale
