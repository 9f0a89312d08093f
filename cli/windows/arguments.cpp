#include "cli/arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "analysis/files/windows/wide_text.h"

namespace korvale::cli {

std::vector<std::string> Utf8Arguments(int, char**) {
    // argv holds the arguments in the ANSI code page, with "?" for characters
    // it lacks; the wide command line holds them as typed.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace korvale::cli
