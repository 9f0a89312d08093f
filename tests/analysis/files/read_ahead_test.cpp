// The reading thread hands over every byte of the file in order, whatever the
// chunk size, stops when the reader goes away early, and reports a failure
// of reading after the chunks before it.

#include "analysis/files/read_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/base/errors.h"
#include "tests/support/scratch_directory.h"

namespace korvale {
namespace {

std::string ReadAll(ReadAhead& reader) {
    std::string all;
    for (std::string_view bytes = reader.Next(); !bytes.empty(); bytes = reader.Next()) all.append(bytes);
    return all;
}

TEST(ReadAhead, HandsOverTheWholeFileInOrderAtEveryChunkSize) {
    const test::ScratchDirectory dir;
    std::string large;
    for (int i = 0; large.size() < 50'000; ++i) large += "80, " + std::to_string(i) + "\r\n";
    for (const std::string& text : {std::string(), std::string("x"), large}) {
        const std::string path = dir.Write("run.hml", text);
        // Read in place, then handed over by the thread: few, many, and one chunk.
        for (const size_t chunk :
             {size_t{1}, size_t{7}, ReadAhead::kSmallestHandedOver, size_t{5000}, size_t{1} << 20}) {
            SCOPED_TRACE(std::to_string(text.size()) + " bytes in chunks of " + std::to_string(chunk));
            LogFile file(path);
            ReadAhead reader(file, chunk);
            EXPECT_EQ(ReadAll(reader), text);
            EXPECT_TRUE(reader.Next().empty()) << "the end stays the end";
        }
    }
}

TEST(ReadAhead, StopsWhenTheReaderLeavesEarly) {
    const test::ScratchDirectory dir;
    LogFile file(dir.Write("run.hml", std::string(100'000, 'x')));
    // The thread fills every chunk it has and waits: leaving must end it.
    ReadAhead reader(file, ReadAhead::kSmallestHandedOver);
    EXPECT_EQ(reader.Next(), std::string(ReadAhead::kSmallestHandedOver, 'x'));
}

#ifndef _WIN32
TEST(ReadAhead, FailureOfReadingComesInItsPlace) {
    // /proc/self/mem opens for reading, but reading at offset 0 fails with EIO.
    for (const size_t chunk : {size_t{7}, ReadAhead::kSmallestHandedOver}) {
        LogFile file("/proc/self/mem");
        ReadAhead reader(file, chunk);
        EXPECT_THROW(reader.Next(), EReadError);
        EXPECT_TRUE(reader.Next().empty());
    }
}
#endif

}  // namespace
}  // namespace korvale
