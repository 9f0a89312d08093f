// Every layout the capture readers know, in small captures worked out by
// hand, and the same captures read in chunks cut anywhere.

#include <gtest/gtest.h>

#include "analysis/captures/capture_analysis.h"
#include "tests/analysis/captures/capture_fixtures.h"
#include "tests/support/capture_description.h"
#include "tests/support/text_chunks.h"

namespace korvale {
namespace {

using test::CaptureFixture;

// A figure that is absent becomes "-", the same mark the expected figures use, so both cases
// compare as plain strings.
std::string Text(const std::optional<Figure>& figure) { return figure ? figure->text : "-"; }

// The cuts are byte offsets into the fixture's text. Options and chunks are made anew on each
// call, so repeated readings share no state.
CaptureAnalysis Analyse(const CaptureFixture& fixture, std::vector<size_t> cuts = {}) {
    CaptureOptions options;
    options.frameTimeColumn = fixture.frameTimeColumn;
    test::TextChunks chunks(fixture.text, std::move(cuts));
    return AnalyseCapture(chunks, options);
}

class CaptureFixtureTest : public testing::TestWithParam<CaptureFixture> {};

TEST_P(CaptureFixtureTest, GivesTheFiguresWorkedOutByHand) {
    const CaptureFixture& fixture = GetParam();
    EXPECT_EQ(RecogniseCapture(fixture.text), fixture.layout);
    const CaptureAnalysis analysis = Analyse(fixture);
    EXPECT_EQ(analysis.layout, fixture.layout);
    EXPECT_EQ(analysis.frameTimeColumn, fixture.chosenColumn);
    EXPECT_EQ(analysis.endsEarly, fixture.endsEarly);
    // Has to stop the test on a mismatch, since the loop below indexes the analysis by the
    // fixture's count of runs.
    ASSERT_EQ(analysis.runs.size(), fixture.runs.size());
    for (size_t i = 0; i < fixture.runs.size(); ++i) {
        SCOPED_TRACE(fixture.runs[i].name);
        EXPECT_EQ(analysis.runs[i].name, fixture.runs[i].name);
        EXPECT_EQ(analysis.runs[i].figures.frames, fixture.runs[i].frames);
        EXPECT_EQ(analysis.runs[i].figures.framesWithoutValue, fixture.runs[i].withoutValue);
    }
    // An index into the runs, and not simply the longest: in the current layout dwm.exe has 4
    // frames to the game's 3, yet run 0 is expected.
    EXPECT_EQ(analysis.defaultRun, fixture.defaultRun);
    // Pooling joins the runs of one program: both CapFrameX runs give 5 frames in 130 ms, 38.46
    // FPS, while dwm.exe stays out of the game's 75.
    const FrameFigures& pooled = analysis.pooled;
    const test::ExpectedFigures& expected = fixture.pooled;
    // Compared as text, so the number of digits counts too: 1000 / 30 must read 33.3333333333333.
    EXPECT_EQ(Text(pooled.average), expected.average);
    EXPECT_EQ(Text(pooled.minimum), expected.minimum);
    EXPECT_EQ(Text(pooled.maximum), expected.maximum);
    EXPECT_EQ(Text(pooled.median), expected.median);
    EXPECT_EQ(Text(pooled.p1.fps), expected.p1);
    EXPECT_EQ(Text(pooled.p01.fps), expected.p01);
    EXPECT_EQ(Text(pooled.low1), expected.low1);
    EXPECT_EQ(Text(pooled.low01), expected.low01);
    EXPECT_EQ(pooled.stutterFrames, expected.stutterFrames);
}

TEST_P(CaptureFixtureTest, ReadsTheSameInChunksCutAnywhere) {
    const CaptureFixture& fixture = GetParam();
    const std::string whole = test::Describe(Analyse(fixture));
    // Both ends are included, so an empty first or last piece is tried as well. Every cut reads
    // the whole text again, which is bearable only because the captures are small.
    for (size_t cut = 0; cut <= fixture.text.size(); ++cut)
        ASSERT_EQ(test::Describe(Analyse(fixture, {cut})), whole) << "cut at " << cut;
    // Cuts from 1 to size - 1 leave one byte in each chunk, which splits the byte-order mark,
    // every CR LF and every number of several digits at once.
    std::vector<size_t> everyByte;
    for (size_t cut = 1; cut < fixture.text.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(test::Describe(Analyse(fixture, everyByte)), whole);
}

// Test names in gtest may hold only letters, digits and underscores and must differ, so "version
// 2.0.0 layout" becomes "version200layout". A new fixture's name has to stay unique after this
// stripping.
INSTANTIATE_TEST_SUITE_P(Layouts, CaptureFixtureTest, testing::ValuesIn(test::CaptureFixtures()),
                         [](const testing::TestParamInfo<CaptureFixture>& test) {
                             std::string name;
                             for (const char c : std::string(test.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace korvale
