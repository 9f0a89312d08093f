// Korvale: opens a hardware-monitoring log and shows its minimum, average and
// maximum frame rate. Takes the log to open at start as its one argument.

#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "app/window/command_line.h"
#include "app/platform/desktop_shell.h"
#include "app/window/form1.h"
#include "app/platform/korvale_application.h"

namespace {

enum ExitStatus { kBadArguments = 2 };

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help and --version answer before Qt starts, so they work without a display.
bool AnsweredHelpOrVersion(const CommandLine& line) {
    if (line.help) {
        std::fputs(kKorvaleUsage, stdout);
        return true;
    }
    if (line.version) {
        std::printf("korvale %s\n", KORVALE_VERSION);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnsweredHelpOrVersion(ParseCommandLine(ArgumentsOf(argc, argv)))) return 0;
    DesktopShell shell;
    KorvaleApplication application(argc, argv, shell);
    // Qt has taken its own options out of argc and argv by now.
    const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "korvale: %s\n%s", qPrintable(line.error), kKorvaleUsage);
        return kBadArguments;
    }
    KorvaleApplication::SetTitle(QStringLiteral("Korvale"));
    const std::unique_ptr<TForm1> window = TForm1::Create(shell);
    window->show();
    // Once the loop runs, so that an error box about the file stands over the shown window.
    if (line.file)
        QTimer::singleShot(0, window.get(), [&window, file = *line.file] { window->OpenFromCommandLine(file); });
    return application.exec();
}
