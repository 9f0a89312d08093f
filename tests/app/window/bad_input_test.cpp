// Broken and hostile input through the window: each log is opened after a good
// one was opened and analysed, so that every case shows what the user is told
// and what of the former log text, captions and results is still there. The
// answers are those of the classic analysis, which these cases fix.

#include <QDir>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/generated_input.h"
#include "tests/app/window_fixture.h"
#include "tests/support/without_root.h"

namespace {

using namespace std::string_literals;
using korvale::test::Garbage;
using korvale::test::Utf16Le;
using Results3 = std::array<QString, 3>;

// The log opened and analysed before each case, and its results.
const std::string kFormerLog = CountingLog(30);
const Results3 kFormerResults{"11", "15.5", "20"};

struct LoadCase;

class BadInputTest : public WindowTest {
protected:
    // Opens each file after the former log and checks what is shown.
    void ExpectLoads(const std::vector<LoadCase>& cases);

    void SetUp() override {
        WindowTest::SetUp();
        window_->classicCheck->setChecked(true);
        formerPath_ = WriteLog("former.hml", kFormerLog);
        OpenFormerLog();
    }

    // Opens and analyses the former log with the drops at 10 and 10, and
    // forgets the error boxes shown so far.
    void OpenFormerLog() {
        SetDrops("10", "10");
        Open(formerPath_);
        Analyze();
        ASSERT_EQ(Results(), kFormerResults);
        shell_.errors.clear();
    }

    void SetDrops(const char* first, const char* last) {
        window_->dropFirstEdit->setText(first);
        window_->dropLastEdit->setText(last);
    }

    // The error boxes shown since the former log was analysed.
    std::vector<QString> Errors() const {
        std::vector<QString> texts;
        for (const ShownError& error : shell_.errors) {
            EXPECT_EQ(error.caption, "Korvale");
            texts.push_back(error.text);
        }
        return texts;
    }

    // The former log's text and both captions are still shown.
    void ExpectFormerLogShown() const {
        EXPECT_EQ(window_->windowTitle(), "Korvale (" + formerPath_ + ")");
        EXPECT_EQ(MainLogTabText(), "former.hml");
        EXPECT_TRUE(window_->Memo1->Log().Text() == kFormerLog);
    }

    // `path` is shown: the tab names the file, the window's caption its path.
    void ExpectCaptionsName(const QString& path) const {
        EXPECT_EQ(window_->windowTitle(), "Korvale (" + path + ")");
        EXPECT_EQ(MainLogTabText(), QFileInfo(path).fileName());
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < window_->Memo1->LineCount(); ++i) lines.push_back(window_->Memo1->LineAt(i));
        return lines;
    }

    QString formerPath_;
};

// ---------------------------------------------------------------------------
// Files that open: what the log view shows and what Analyze makes of them.

struct LoadCase {
    const char* name;
    QString fileName;
    std::string bytes;
    std::vector<std::string> lines;  // the lines shown, each cut to 4096 characters
    Results3 results;                // after Analyze with both drops 0
    QString error = {};              // the error box of Analyze, if any
};

const std::string kHeader0 = "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6";
const std::string kHeader1 = "02, 01-01-2024 10:00:00, Framerate, CPU temperature";

QString NotAFloatingPointValue(const std::string& text) {
    return QString::fromStdString("'" + text + "' is not a valid floating point value.");
}

// Each case starts from the former log, opened and analysed.
void BadInputTest::ExpectLoads(const std::vector<LoadCase>& cases) {
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFormerLog();
        const QString path = WriteLog(c.fileName, c.bytes);
        Open(path);
        EXPECT_EQ(Errors(), std::vector<QString>{}) << "opening";
        ExpectCaptionsName(path);
        EXPECT_EQ(Lines(), c.lines);
        SetDrops("0", "0");
        Analyze();
        EXPECT_EQ(Errors(), c.error.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.error});
        EXPECT_EQ(Results(), c.results);
        // A failed analysis changes nothing else either.
        ExpectCaptionsName(path);
        EXPECT_EQ(window_->Memo1->LineCount(), static_cast<int>(c.lines.size()));
    }
}

TEST_F(BadInputTest, FilesWithoutADataLineKeepTheResults) {
    const std::string garbage[] = {Garbage(3000, 1), Garbage(3000, 2), Garbage(3000, 3)};
    ExpectLoads({
        {"EmptyFile", "empty.hml", "", {}, kFormerResults},
        // Lone CR, lone LF and CR LF each end one line; every other byte is kept.
        {"BinaryGarbage",
         "garbage.hml",
         garbage[0] + "\r" + garbage[1] + "\n" + garbage[2] + "\r\n",
         {garbage[0], garbage[1], garbage[2]},
         kFormerResults},
        // The text ends before the first NUL, here within the first line.
        {"NulEarly", "nul.hml", "00, 01\0"s + DataLog({"60", "61"}), {"00, 01"}, kFormerResults},
        // Read as 8-bit text: only what precedes the first zero byte.
        {"Utf16",
         "utf16.hml",
         Utf16Le(DataLog({"60", "61"})),
         {"\xFF\xFE"
          "0"},
         kFormerResults},
    });
}

TEST_F(BadInputTest, UnusualFilesWithDataLinesAreAnalysed) {
    const std::string tenMegabytes(10 << 20, 'x');
    ExpectLoads({
        // The mark stays as three characters; the data line after it is still found.
        {"Utf8ByteOrderMark",
         "bom.hml",
         "\xEF\xBB\xBF" + DataLine("60") + "\r\n" + DataLine("61") + "\r\n",
         {"\xEF\xBB\xBF" + DataLine("60"), DataLine("61")},
         {"60", "60.5", "61"}},
        {"TenMegabyteFieldOfADataLine",
         "long-field.hml",
         DataLog({"60", "61, " + tenMegabytes, "62"}),
         {kHeader0, kHeader1, DataLine("60"), ("80, 01-01-2024 10:00:01, 61, " + tenMegabytes).substr(0, 4096),
          DataLine("62")},
         {"60", "61", "62"}},
        {"PathWithSpaceNonAsciiAndLeadingDash",
         "-run ü 1.hml",
         DataLog({"59", "60", "60"}),
         {kHeader0, kHeader1, DataLine("59"), DataLine("60"), DataLine("60")},
         {"59", "59.6666666666667", "60"}},
    });
}

TEST_F(BadInputTest, SamplesThatFailKeepTheResults) {
    ExpectLoads({
        // A line in the range that is no data line must convert too; the line
        // is seen as 4096 characters, of which the field rule drops the first two.
        {"TenMegabyteLineInTheRange",
         "long-line.hml",
         DataLog({"60"}) + std::string(10 << 20, 'x') + "\r\n",
         {kHeader0, kHeader1, DataLine("60"), std::string(4096, 'x')},
         kFormerResults,
         NotAFloatingPointValue(std::string(4094, 'x'))},
        {"ExponentTooLong",
         "e5000.hml",
         DataLog({"60", "1E5000"}),
         {kHeader0, kHeader1, DataLine("60"), DataLine("1E5000")},
         kFormerResults,
         NotAFloatingPointValue("1E5000")},
        {"BeyondTheExtendedRange",
         "e4932.hml",
         DataLog({"9E4932"}),
         {kHeader0, kHeader1, DataLine("9E4932")},
         kFormerResults,
         NotAFloatingPointValue("9E4932")},
        // Each sample converts; their sum does not fit.
        {"SumOverflows",
         "sum.hml",
         DataLog({"1E4932", "1E4932"}),
         {kHeader0, kHeader1, DataLine("1E4932"), DataLine("1E4932")},
         kFormerResults,
         "Floating point overflow."},
    });
}

// ---------------------------------------------------------------------------
// Files that do not open: the error box, and everything else stays.

TEST_F(BadInputTest, DirectoryChosenAsTheFileKeepsEverything) {
    // A name that is no plain ASCII, to show that the message gives it back as it is.
    const QString folder = MissingPath("-lögs 1.hml");
    ASSERT_TRUE(QDir().mkdir(folder));
    Open(folder);
    Analyze();
    EXPECT_EQ(Errors(), std::vector<QString>{"Cannot open file \"" + folder + "\". Is a directory."});
    ExpectFormerLogShown();
    EXPECT_EQ(Results(), kFormerResults);
}

TEST_F(BadInputTest, UnreadableFileKeepsEverything) {
    const QString path = WriteLog("locked.hml", DataLog({"1", "2"}));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(
        Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Root reads any file: the load runs without it.
    const std::optional<std::string> seen = korvale::test::RunWithoutRoot([&] {
        // Straight to the handlers: no events are processed, so nothing is
        // painted, which would wait for drawing threads that a child lacks.
        shell_.answers.push_back(path);
        window_->Button1->click();
        DeliverWork();
        window_->Button2->click();
        DeliverWork();
        std::string shown;
        for (const ShownError& error : shell_.errors)
            shown += ("error box: " + error.caption + ": " + error.text + "\n").toStdString();
        const Results3 results = Results();
        shown += ("caption: " + window_->windowTitle() + "\ntab: " + MainLogTabText() +
                  "\nresults: " + QStringList(results.begin(), results.end()).join(' ') + "\n")
                     .toStdString();
        return shown + (window_->Memo1->Log().Text() == kFormerLog ? "log text: the former" : "log text: another");
    });
    if (!seen) GTEST_SKIP() << korvale::test::kCannotGiveUpRoot;
    EXPECT_EQ(*seen, "error box: Korvale: Cannot open file \"" + path.toStdString() +
                         "\". Permission denied.\n"
                         "caption: Korvale (" +
                         formerPath_.toStdString() +
                         ")\n"
                         "tab: former.hml\n"
                         "results: 11 15.5 20\n"
                         "log text: the former");
}

// ---------------------------------------------------------------------------
// The file changes after the dialog returned its name.

// The test shell, with something done after the dialog closed and before the
// window goes on to load the file.
class ShellWithDelay final : public Shell {
public:
    explicit ShellWithDelay(FakeShell& fake) : fake_(fake) {}
    std::optional<QString> ChooseLogFile(QWidget* parent, const QString& preset) override {
        std::optional<QString> answer = fake_.ChooseLogFile(parent, preset);
        if (afterDialog) afterDialog();
        return answer;
    }
    QStringList ChooseLogFiles(QWidget* parent) override { return fake_.ChooseLogFiles(parent); }
    std::optional<QString> ChooseImageFile(QWidget* parent, const QString& preset) override {
        return fake_.ChooseImageFile(parent, preset);
    }
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override {
        fake_.ShowError(parent, caption, text);
    }
    void OpenAddress(const QUrl& address) override { fake_.OpenAddress(address); }

    std::function<void()> afterDialog;

private:
    FakeShell& fake_;
};

class ChangedAfterDialogTest : public BadInputTest {
protected:
    void SetUp() override {
        BadInputTest::SetUp();
        // The same window state, now reached through the delaying shell.
        window_.reset();
        window_ = TForm1::Create(delayed_);
        window_->classicCheck->setChecked(true);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        OpenFormerLog();
    }
    void TearDown() override {
        window_.reset();
        BadInputTest::TearDown();
    }

    ShellWithDelay delayed_{shell_};
};

TEST_F(ChangedAfterDialogTest, DeletedFileKeepsEverything) {
    const QString path = WriteLog("run.hml", CountingLog(30));
    delayed_.afterDialog = [&] { ASSERT_TRUE(QFile::remove(path)); };
    Open(path);
    Analyze();
    EXPECT_EQ(Errors(), std::vector<QString>{"Cannot open file \"" + path + "\". No such file or directory."});
    ExpectFormerLogShown();
    EXPECT_EQ(Results(), kFormerResults);
    EXPECT_EQ(window_->OpenDialog1.FileName, path);
}

TEST_F(ChangedAfterDialogTest, TruncatedFileShowsWhatIsLeft) {
    struct Case {
        qint64 size;
        std::vector<std::string> lines;
        Results3 results;
    };
    const std::string log = DataLog({"60", "61", "62"});
    const qint64 midThirdLine = static_cast<qint64>(log.find("61")) + 1;
    const Case cases[] = {
        // Nothing left: no data line, so the results stay.
        {0, {}, kFormerResults},
        // Cut within a sample: the last line is what is left of it.
        {midThirdLine, {kHeader0, kHeader1, DataLine("60"), "80, 01-01-2024 10:00:01, 6"}, {"6", "33", "60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = WriteLog("run.hml", log);
        delayed_.afterDialog = [&] { ASSERT_TRUE(QFile::resize(path, c.size)); };
        Open(path);
        EXPECT_EQ(Errors(), std::vector<QString>{});
        ExpectCaptionsName(path);
        EXPECT_EQ(Lines(), c.lines);
        SetDrops("0", "0");
        Analyze();
        EXPECT_EQ(Errors(), std::vector<QString>{});
        EXPECT_EQ(Results(), c.results);
    }
}

// ---------------------------------------------------------------------------
// A recorder still appending while the log is read.

// The average of the samples 1 to n as the window writes it.
QString AverageOfOneTo(int n) { return (n % 2 == 1) ? QString::number((n + 1) / 2) : QString::number(n / 2) + ".5"; }

TEST_F(BadInputTest, GrowingLogShowsAConsistentPrefix) {
    auto expectedLine = [](size_t i) {
        return i == 0 ? kHeader0 : i == 1 ? kHeader1 : DataLine(std::to_string(i - 1));
    };
    const QString path = WriteLog("growing.hml", kHeader0 + "\r\n" + kHeader1 + "\r\n");
    QFile appended(path);
    ASSERT_TRUE(appended.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    std::atomic<int> written = 0;
    std::atomic<bool> stop = false;
    // Lines with the samples 1, 2, 3 and on, one write each, until the load is done.
    std::thread recorder([&] {
        for (int i = 1; i <= 1000000 && !stop; ++i) {
            const std::string line = DataLine(std::to_string(i)) + "\r\n";
            if (appended.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size()))
                break;
            written = i;
        }
        stop = true;
    });
    while (written < 1000 && !stop) std::this_thread::yield();
    Open(path);
    stop = true;
    recorder.join();
    EXPECT_EQ(Errors(), std::vector<QString>{});
    ExpectCaptionsName(path);
    // Every line but the last arrived whole; the last may be cut anywhere.
    const std::vector<std::string> shown = Lines();
    ASSERT_GE(shown.size(), 2u + 1000u);
    for (size_t i = 0; i + 1 < shown.size(); ++i) ASSERT_EQ(shown[i], expectedLine(i)) << "line " << i;
    EXPECT_EQ(expectedLine(shown.size() - 1).rfind(shown.back(), 0), 0u) << shown.back();
    // Leaving out the last line, the samples are 1 to n without a gap.
    SetDrops("0", "1");
    Analyze();
    EXPECT_EQ(Errors(), std::vector<QString>{});
    const int n = static_cast<int>(shown.size()) - 3;
    EXPECT_EQ(Results(), (Results3{"1", AverageOfOneTo(n), QString::number(n)}));
}

// Ten million short lines. Run by bench/ten_million_lines.sh, which makes the
// log: loading it takes seconds, too long for the suite under the sanitizers.
TEST_F(BadInputTest, DISABLED_TenMillionLines) {
    const char* log = std::getenv("KORVALE_TEN_MILLION_LINES");
    ASSERT_NE(log, nullptr) << "run through bench/ten_million_lines.sh";
    const QString path = QFileInfo(QString::fromLocal8Bit(log)).absoluteFilePath();
    Open(path);
    EXPECT_EQ(Errors(), std::vector<QString>{});
    ExpectCaptionsName(path);
    EXPECT_EQ(window_->Memo1->LineCount(), 10000002);
    EXPECT_EQ(window_->Memo1->LineAt(10000001), "80, t, 100, b");
    SetDrops("0", "0");
    Analyze();
    EXPECT_EQ(Errors(), std::vector<QString>{});
    EXPECT_EQ(Results(), (Results3{"1", "50.5", "100"}));
}

}  // namespace
