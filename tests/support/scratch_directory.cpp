/*
 * Makes a randomly named directory on construction, resolves the names given to its methods
 * against that one path, and deletes the tree on destruction. Failing to create, write or read
 * throws, while failing to delete is ignored.
 */
#include "tests/support/scratch_directory.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace korvale::test {

ScratchDirectory::ScratchDirectory() {
    // A random name that no other directory has yet; create_directory says
    // whether it made the directory or found one there.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = temporary / ("korvale-test-" + std::to_string(random()));
        // False means a directory of that name was there already, which costs one of the 100
        // attempts; other errors throw at once.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("cannot create a scratch directory in " + temporary.string());
}

ScratchDirectory::~ScratchDirectory() {
    // With an error_code remove_all reports a failure here instead of throwing, since an exception
    // leaving a destructor ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::PathOf(const std::string& name) const { return (path_ / name).string(); }

std::string ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed and the write without effect, so this check also
    // catches a file that did not open.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string ScratchDirectory::Read(const std::string& name) const {
    const std::filesystem::path file = path_ / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace korvale::test
