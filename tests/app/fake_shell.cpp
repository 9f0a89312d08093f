#include "fake_shell.h"

#include <stdexcept>

std::optional<QString> FakeShell::ChooseLogFile(QWidget* /*parent*/, const QString& preset) {
    presets.push_back(preset);
    if (answers.empty()) throw std::logic_error("the test gave the open dialog no answer");
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeShell::ChooseImageFile(QWidget* /*parent*/, const QString& preset) {
    imagePresets.push_back(preset);
    if (imageAnswers.empty()) throw std::logic_error("the test gave the save dialog no answer");
    std::optional<QString> answer = imageAnswers.front();
    imageAnswers.pop_front();
    return answer;
}

void FakeShell::ShowError(QWidget* /*parent*/, const QString& caption, const QString& text) {
    errors.push_back({caption, text});
}

void FakeShell::OpenAddress(const QUrl& address) { addresses.push_back(address); }

void FakeShell::Reset() { *this = FakeShell(); }

FakeShell& TestShell() {
    static FakeShell shell;
    return shell;
}
