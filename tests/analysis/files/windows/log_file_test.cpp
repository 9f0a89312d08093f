// Loading files where Windows decides: share modes, wide names, error texts.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "analysis/base/error_text.h"
#include "analysis/base/errors.h"
#include "tests/analysis/load_log_file_fixture.h"
#include "analysis/files/windows/wide_text.h"

namespace korvale {
namespace {

using test::LinesOf;
using test::LoadLogFile;
using windows::Utf8FromWide;
using windows::WideFromUtf8;

// The message of the open error that loading `fileName` fails with.
std::string OpenErrorOf(LogText& log, const std::string& fileName) {
    try {
        log.LoadLogFile(fileName);
    } catch (const EFOpenError& e) {
        return e.what();
    }
    // ADD_FAILURE does not stop the test. The empty string returned next then fails the prefix
    // check in ExpectOpenError as well.
    ADD_FAILURE() << "loading " << fileName << " did not fail";
    return {};
}

// "Cannot open file "<path>". <description>", with the system's description
// trimmed so that the error box adds the one full stop.
void ExpectOpenError(const std::string& message, const std::string& fullPath) {
    const std::string start = "Cannot open file \"" + fullPath + "\". ";
    // This also guards the substr below, which throws when the message is shorter than `start`.
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(message.starts_with(start)) << message;
    const std::string description = message.substr(start.size());
    EXPECT_FALSE(description.empty()) << message;
    // The wording depends on the system's language, so only its form is checked: trimming again
    // must change nothing.
    EXPECT_EQ(TrimErrorDescription(description), description) << message;
    EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos) << message;
    // ErrorBoxText adds a full stop only after a byte above ".", so a description that kept its
    // own would come back unchanged and fail here.
    EXPECT_EQ(ErrorBoxText(message), message + ".");
}

std::string CurrentDirectory() {
    wchar_t directory[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    // The length returned does not count the terminating null, so the view covers the path alone.
    return Utf8FromWide(std::wstring_view(directory, length));
}

TEST_F(LoadLogFile, MissingFileGivesOpenError) {
    const std::string file = dir_.PathOf("missing.hml");
    ExpectOpenError(OpenErrorOf(log_, file), file);
    ExpectFormerText();
}

TEST_F(LoadLogFile, RelativeNameIsExpandedInMessage) {
    const std::string name = "korvale-missing-" + std::to_string(GetCurrentProcessId()) + ".hml";
    const std::string expected = CurrentDirectory() + "\\" + name;
    // From C:\work all three spellings must be reported as C:\work\korvale-missing-N.hml, the
    // forward slash turned into a backslash.
    for (const std::string& given : {name, ".\\" + name, "./" + name}) {
        SCOPED_TRACE(given);
        ExpectOpenError(OpenErrorOf(log_, given), expected);
    }
    ExpectFormerText();
}

TEST_F(LoadLogFile, DirectoryGivesOpenError) {
    const std::string path = dir_.path().string();
    ExpectOpenError(OpenErrorOf(log_, path), path);
    ExpectFormerText();
}

TEST_F(LoadLogFile, NameOutsideAnsiCodePageIsRead) {
    // The last character lies beyond U+FFFF: two UTF-16 units but four bytes of UTF-8, so the
    // conversions must treat the surrogate pair as one character.
    const std::wstring wideName = dir_.path().wstring() + L"\\\u30ED\u30B0-\u03A9-\U0001F3AE.hml";
    // The share mode of 0 shuts out every other open, so this handle has to be closed before the
    // load.
    const HANDLE file = CreateFileW(wideName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD wrote = 0;
    WriteFile(file, "80, a, 1, b\r\n", 13, &wrote, nullptr);
    CloseHandle(file);
    EXPECT_TRUE(log_.LoadLogFile(Utf8FromWide(wideName)));
    EXPECT_EQ(LinesOf(log_), (std::vector<std::string>{"80, a, 1, b"}));
    // A missing file of such a name is named whole in the message.
    const std::string missing = Utf8FromWide(dir_.path().wstring() + L"\\\u30ED\u30B0-missing.hml");
    ExpectOpenError(OpenErrorOf(log_, missing), missing);
}

// Another program that holds a file open, for as long as the object lives.
class OtherProgramHolding {
public:
    // Starts the helper with pipes as its standard input and output, then waits for its first
    // words, so the file's state is settled when the constructor returns.
    OtherProgramHolding(const char* mode, const std::string& file) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        if (!CreatePipe(&childInput, &input_, &inherited, 0) || !CreatePipe(&output_, &childOutput, &inherited, 0))
            throw std::runtime_error("no pipe");
        // Both pipes were created inheritable at either end, and this takes it back for the ends
        // kept here. A child that inherited the writing end of its own input would never see that
        // input end, and the destructor would wait forever.
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        // The quotes keep a path with spaces as one argument; the helper exits unless it counts
        // exactly three.
        std::wstring commandLine =
            L"\"" + WideFromUtf8(KORVALE_HOLD_OPEN) + L"\" " + WideFromUtf8(mode) + L" \"" + WideFromUtf8(file) + L"\"";
        // CreateProcessW may write into the command line, hence the mutable data(). Handle
        // inheritance is on so that the child gets its pipe ends.
        const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                            &startup, &process_);
        CloseHandle(childInput);
        // With this copy closed, the child holds the only writing end. If it exits without
        // printing, the ReadFile below returns with 0 bytes instead of blocking.
        CloseHandle(childOutput);
        if (!started) throw std::runtime_error("cannot start " KORVALE_HOLD_OPEN);
        char said[8] = {};
        DWORD got = 0;
        ReadFile(output_, said, sizeof said - 1, &got, nullptr);
        // Comparing only the start allows for the line break after "held", whichever form it
        // arrives in.
        holding_ = std::string(said, got).starts_with("held");
    }

    ~OtherProgramHolding() {
        // This must come before the wait, since the helper runs until its input ends. Once the
        // wait returns, the process is gone and its hold on the file with it.
        CloseHandle(input_);  // the end of its input lets it go
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        CloseHandle(output_);
    }

    // A copy would close the same handles a second time.
    OtherProgramHolding(const OtherProgramHolding&) = delete;
    OtherProgramHolding& operator=(const OtherProgramHolding&) = delete;

    // False when the helper could not open the file; tests assert it before relying on the hold.
    bool holding() const { return holding_; }

private:
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool holding_ = false;
};

TEST_F(LoadLogFile, FileHeldOpenForWritingGivesOpenError) {
    const std::string file = dir_.Write("recording.hml", "80, a, 1, b\r\n");
    {
        // The helper itself lets others read and write. The load still fails because the log is
        // opened shared for reading only, which conflicts with a writer already there.
        const OtherProgramHolding recorder("write", file);
        ASSERT_TRUE(recorder.holding());
        ExpectOpenError(OpenErrorOf(log_, file), file);
        ExpectFormerText();
    }
    // Once the recorder has closed it, the log opens.
    EXPECT_TRUE(log_.LoadLogFile(file));
    EXPECT_EQ(LinesOf(log_), (std::vector<std::string>{"80, a, 1, b"}));
}

TEST_F(LoadLogFile, FileHeldOpenForReadingIsRead) {
    const std::string file = dir_.Write("shared.hml", "80, a, 1, b\r\n");
    // As a local, the holder is destroyed before the fixture's dir_. The helper does not share the
    // file for deletion, so it could not be deleted while held.
    const OtherProgramHolding reader("read", file);
    ASSERT_TRUE(reader.holding());
    EXPECT_TRUE(log_.LoadLogFile(file));
    EXPECT_EQ(LinesOf(log_), (std::vector<std::string>{"80, a, 1, b"}));
}

}  // namespace
}  // namespace korvale
