#pragma once
// A log holding a text of its own before each test loads a file into it, so
// that a failed load can be seen to leave that text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "analysis/text/log_text.h"
#include "tests/support/scratch_directory.h"
#include "tests/analysis/test_support.h"

namespace korvale::test {

class LoadLogFile : public ::testing::Test {
protected:
    static constexpr const char* kFormerText = "00, former\r\n80, a, 1, b";

    void SetUp() override { ASSERT_TRUE(log_.SetLogText(kFormerText)); }

    // The failure leaves the text that was held before.
    void ExpectFormerText() const {
        EXPECT_EQ(log_.Text(), kFormerText);
        EXPECT_EQ(LinesOf(log_), (std::vector<std::string>{"00, former", "80, a, 1, b"}));
    }

    ScratchDirectory dir_;
    LogText log_;
};

// Loading `fileName` fails with the open error `message`.
inline void ExpectLoadFails(LogText& log, const std::string& fileName, const std::string& message) {
    try {
        log.LoadLogFile(fileName);
        ADD_FAILURE() << "loading " << fileName << " did not fail";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

}  // namespace korvale::test
