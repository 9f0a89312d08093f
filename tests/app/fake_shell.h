#pragma once
// A Shell that answers the open and save dialogs from queues and records every
// error box and address it was asked for, so that tests read what the user would see.
// What happens while an error box is up, a test sets too.

#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/platform/shell.h"

struct ShownError {
    QString caption;
    QString text;
};

class FakeShell final : public Shell {
public:
    std::optional<QString> ChooseLogFile(QWidget* parent, const QString& preset) override;
    QStringList ChooseLogFiles(QWidget* parent) override;
    std::optional<QString> ChooseImageFile(QWidget* parent, const QString& preset) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    void OpenAddress(const QUrl& address) override;

    void Reset();

    // The dialog's next answers, oldest first: a path for OK, nothing for Cancel.
    std::deque<std::optional<QString>> answers;
    // The name the dialog was pre-filled with, at each showing.
    std::vector<QString> presets;
    // The answers of the dialog that chooses several logs: empty for Cancel.
    std::deque<QStringList> manyAnswers;
    // The same for the dialog that chooses where to save a picture.
    std::deque<std::optional<QString>> imageAnswers;
    std::vector<QString> imagePresets;
    std::vector<ShownError> errors;
    // Runs once, inside the next error box: what the event loop of a modal
    // box would run meanwhile, such as a timer.
    std::function<void()> whileErrorShown;
    std::vector<QUrl> addresses;
};

// The one shell the test application was made with.
FakeShell& TestShell();
