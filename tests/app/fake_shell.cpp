/*
 * Stands in for the program's dialogs in tests: a choosing call returns at once with the oldest
 * answer the test queued, and error texts and addresses are kept in order for the test to read. A
 * choice with no answer queued throws std::logic_error. The shared instance keeps its queues and
 * records until it is reset.
 */
#include "tests/app/fake_shell.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Notes the preset and hands out the dialog's next answer.
std::optional<QString> Answer(std::deque<std::optional<QString>>& answers, std::vector<QString>& presets,
                              const QString& preset, const char* dialog) {
    // Recorded before the check, so the preset is kept even when the call throws.
    presets.push_back(preset);
    if (answers.empty()) throw std::logic_error(std::string("the test gave the ") + dialog + " dialog no answer");
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

std::optional<QString> FakeShell::ChooseLogFile(QWidget* /*parent*/, const QString& preset) {
    return Answer(answers, presets, preset, "open");
}

QStringList FakeShell::ChooseLogFiles(QWidget* /*parent*/) {
    if (manyAnswers.empty()) throw std::logic_error("the test gave the dialog choosing logs no answer");
    QStringList answer = manyAnswers.front();
    manyAnswers.pop_front();
    return answer;
}

std::optional<QString> FakeShell::ChooseImageFile(QWidget* /*parent*/, const QString& preset) {
    return Answer(imageAnswers, imagePresets, preset, "save");
}

void FakeShell::ShowError(QWidget* /*parent*/, const QString& caption, const QString& text) {
    errors.push_back({caption, text});
    // The exchange empties the member before the call, so an error box opened from inside the
    // callback does not run it again.
    if (const std::function<void()> meanwhile = std::exchange(whileErrorShown, nullptr)) meanwhile();
}

void FakeShell::OpenAddress(const QUrl& address) { addresses.push_back(address); }

void FakeShell::Reset() { *this = FakeShell(); }

FakeShell& TestShell() {
    static FakeShell shell;
    return shell;
}
