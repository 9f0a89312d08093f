#pragma once
// A folder of the test's own for the files it writes.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvale::test {

// A fresh directory under the system's temporary folder, removed with all it
// holds on destruction.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` in the directory, whether a file is there or not.
    std::string PathOf(const std::string& name) const;
    // Writes `bytes` to a file of that name in the directory; returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    // The bytes of the file of that name in the directory.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace korvale::test
