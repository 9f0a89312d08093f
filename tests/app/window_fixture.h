#pragma once
// The real main window with the fake shell, shown off screen, and small logs
// written to a temporary folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/fake_shell.h"
#include "app/window/form1.h"
#include "tests/support/scratch_directory.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a log file into the temporary folder and returns its absolute path.
    QString WriteLog(const QString& name, const std::string& bytes);
    // A path in the temporary folder where no file is.
    QString MissingPath(const QString& name) const;
    // The temporary folder itself.
    QString Folder() const;

    // Presses "Open" with the dialog answering OK with `path`, or Cancel.
    void Open(const QString& path);
    void CancelOpen();
    void Analyze();
    // Clicks `button` and waits for the opening or analysis it starts to end.
    void Click(QAbstractButton* button);
    // Waits for the window's opening or analysis to end.
    void WaitForWork();
    // The same, running nothing but what the work hands back: no painting, no timers.
    void DeliverWork();

    // The texts of the Minimum, Average and Maximum fields.
    std::array<QString, 3> Results() const;
    QString MainLogTabText() const;

    FakeShell& shell_ = TestShell();
    korvale::test::ScratchDirectory folder_;
    std::unique_ptr<TForm1> window_;
};

// The data line of a sample, without its line break.
std::string DataLine(const std::string& sample);
// A log with two header lines, then one data line per sample, CR LF breaks.
std::string DataLog(const std::vector<std::string>& samples);
// Samples 1 to `count`, one per data line.
std::string CountingLog(int count);
