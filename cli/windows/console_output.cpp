// Output on Windows is UTF-8, as on Linux, with CR LF line breaks (the C
// library's text mode). A console would read the bytes in its own code page,
// so for the run of the program it is switched to UTF-8, and set back after.

#include <windows.h>

#include <cstdio>

namespace {

class Utf8Console {
public:
    Utf8Console() : former_(GetConsoleOutputCP()) {
        if (former_ != 0 && former_ != CP_UTF8) SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console() {
        if (former_ == 0 || former_ == CP_UTF8) return;
        // What is still buffered must reach the console while it reads UTF-8.
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(former_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    // 0 when the program has no console, its output going to pipes or files.
    const UINT former_;
};

// Made before main runs and ended after it returns.
const Utf8Console g_utf8Console;

}  // namespace
