// Holds a file open as another program would, until its standard input ends:
//   korvale_hold_open write|read FILE
// "write" opens it for writing and lets others read and write it, as a
// recorder does; "read" opens it for reading and lets others read it. Prints
// "held" once the file is open; exits 1 when it cannot be opened.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) return 2;
    const bool write = std::wstring(arguments[1]) == L"write";
    const HANDLE file =
        CreateFileW(arguments[2], write ? GENERIC_WRITE : GENERIC_READ,
                    write ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}
