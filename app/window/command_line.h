#pragma once
// The command line of the window program: at most one log file to open at
// start, --help and --version. Qt's own options are taken out before this
// sees the arguments.

#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
    std::optional<QString> file;  // as given, not yet made absolute
    bool help = false;
    bool version = false;
    QString error;  // what is wrong, for stderr; empty when the line is good
};

// Reads the arguments after the program name. --help and --version win over
// any error, so that they answer whatever else the line holds.
CommandLine ParseCommandLine(const QStringList& arguments);

extern const char* const kKorvaleUsage;
