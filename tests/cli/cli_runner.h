#pragma once
// korvale-cli run as a script would run it, in a scratch folder of its own:
// arguments in, the printed text and the exit status out.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace korvale::test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

// Whether the locale of decimal commas that the separator tests run under is installed.
inline bool HasGermanLocale() { return std::system("locale -a 2>/dev/null | grep -qi '^de_DE.utf-\\?8$'") == 0; }

class CliFixture : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        return dir_.Write(name, content);
    }

    // Runs the program in the scratch folder under the given locale.
    Outcome Cli(const std::vector<std::string>& arguments, const std::string& locale = "C") {
        std::string command = "cd " + Quoted(dir_.path().string()) + " && LC_ALL=" + locale + " " + Quoted(KORVALE_CLI);
        for (const std::string& argument : arguments) {
            command += ' ';
            command += Quoted(argument);
        }
        command += " >" + Quoted(dir_.PathOf("out")) + " 2>" + Quoted(dir_.PathOf("err"));
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir_.Read("out"), dir_.Read("err")};
    }

    ScratchDirectory dir_;
};

}  // namespace korvale::test
