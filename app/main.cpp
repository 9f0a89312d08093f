// Korvale: opens a hardware-monitoring log and shows its minimum, average and
// maximum frame rate. Takes no command-line arguments.

#include "desktop_shell.h"
#include "form1.h"
#include "korvale_application.h"

int main(int argc, char** argv) {
    DesktopShell shell;
    KorvaleApplication application(argc, argv, shell);
    KorvaleApplication::SetTitle(QStringLiteral("Korvale"));
    const std::unique_ptr<TForm1> window = TForm1::Create(shell);
    window->show();
    return application.exec();
}
