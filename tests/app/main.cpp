// The window tests run in one test application bound to the fake shell, with
// a configuration folder of their own. Given
// "--screenshot LOG [PAGE [SENSOR]]", the binary instead shows the window with
// LOG opened and analysed, the page of that index in front (the first if none
// is given) and the sensor named chosen on the Graph page, until it is ended,
// for tools/screenshot.sh.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "tests/app/fake_shell.h"
#include "app/platform/korvale_application.h"
#include "tests/app/screenshot_mode.h"

int main(int argc, char** argv) {
    // Also when ctest lists the tests, which happens without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text widths then come out the same on every machine, for the layout tests.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) qputenv("FONTCONFIG_FILE", KORVALE_TEST_FONTS_CONF);
    // The choices the window keeps between runs go to a folder of the tests'
    // own, never into the user's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    KorvaleApplication application(argc, argv, TestShell());
    KorvaleApplication::SetTitle(QStringLiteral("Korvale"));
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "--screenshot") == 0)
        return RunScreenshotMode(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0, argc == 5 ? argv[4] : nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
