/*
 * Holds the usage text and sorts the arguments, in one pass from left to right, into a file, two
 * flags and an error text. Nothing is printed and no problem ends the pass, so the caller receives
 * all of it together.
 */
#include "app/window/command_line.h"

const char* const kKorvaleUsage =
    "Usage: korvale [FILE]\n"
    "Shows a monitoring log (.hml) and the minimum, average and maximum frame rate\n"
    "of its recording. Given FILE, opens it at start as Open does.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options: the next argument is the file\n"
    "\n"
    "Qt's standard options (such as -style or -platform) are understood as well.\n";

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" counts as a file name, and after "--" so does every argument, "--help"
        // included.
        const bool isOption = !optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
        if (isOption && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (isOption && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            line.help = true;
        } else if (isOption && argument == QLatin1String("--version")) {
            line.version = true;
        } else if (isOption) {
            // The first error is the one kept; reading goes on, so a later --help still sets its
            // flag.
            if (line.error.isEmpty()) line.error = QStringLiteral("unknown option \"%1\"").arg(argument);
        } else if (line.file) {
            if (line.error.isEmpty())
                line.error = QStringLiteral("only one file can be opened, \"%1\" is a second").arg(argument);
        } else {
            line.file = argument;
        }
    }
    return line;
}
