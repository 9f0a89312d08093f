#include "analysis/files/log_file.h"

#include <windows.h>

#include <algorithm>

#include "analysis/base/error_text.h"
#include "analysis/files/windows/wide_text.h"

namespace korvale {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The system's text for an error code, in the user's language.
std::string SystemErrorDescription(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return "Error " + std::to_string(error);
    std::string description = windows::Utf8FromWide(std::wstring_view(text, length));
    LocalFree(text);
    return TrimErrorDescription(std::move(description));
}

std::string FullPath(const std::wstring& fileName) {
    const DWORD needed = GetFullPathNameW(fileName.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return windows::Utf8FromWide(fileName);
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(fileName.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return windows::Utf8FromWide(fileName);
    full.resize(length);
    return windows::Utf8FromWide(full);
}

[[noreturn]] void FailReading(const std::string& fileName, DWORD error) {
    ThrowReadError(ShownPath(fileName), SystemErrorDescription(error));
}

}  // namespace

std::string ShownPath(const std::string& fileName) { return FullPath(windows::WideFromUtf8(fileName)); }

LogFile::LogFile(const std::string& fileName) : fileName_(fileName) {
    const std::wstring wideName = windows::WideFromUtf8(fileName);
    auto fail = [&](DWORD error) {
        if (handle_ != -1) CloseHandle(AsHandle(handle_));
        ThrowOpenError(FullPath(wideName), SystemErrorDescription(error));
    };
    // Others may read the log meanwhile but not write it, so that no recorder
    // changes it while it is read; one that holds it open for writing already
    // makes the open fail with a sharing violation.
    const HANDLE file = CreateFileW(wideName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail(GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) fail(GetLastError());
    sizeAtOpen_ = static_cast<size_t>(size.QuadPart > 0 ? size.QuadPart : 0);
}

LogFile::~LogFile() { CloseHandle(AsHandle(handle_)); }

size_t LogFile::Read(char* into, size_t capacity) {
    // One ReadFile takes at most a DWORD's worth.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(capacity, DWORD{1} << 30));
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), into, wanted, &got, nullptr)) {
        const DWORD error = GetLastError();
        // A pipe whose writer has gone reads as its end.
        if (error == ERROR_BROKEN_PIPE) return 0;
        FailReading(fileName_, error);
    }
    return got;
}

void LogFile::SeekTo(size_t offset) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(handle_), position, nullptr, FILE_BEGIN)) FailReading(fileName_, GetLastError());
}

}  // namespace korvale
