#pragma once
// The command line of korvale-cli.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale::cli {

struct Options {
    std::int32_t dropFirst = 10;
    std::int32_t dropLast = 10;
    bool json = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

// The options of argv, or nothing with `error` set to say what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kUsage;

}  // namespace korvale::cli
