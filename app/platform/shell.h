#pragma once
// What the window asks of the desktop beyond its own controls: choosing a log
// file, choosing where to save a picture, reporting a failure and opening an
// address. One small interface, so
// that tests put a recording fake in place of the real dialogs.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

class Shell {
public:
    virtual ~Shell() = default;

    // The absolute path of the file the user accepted, a typed name of a file
    // that does not exist included; nothing when the user cancelled. `preset`
    // is the name shown in the dialog at first.
    virtual std::optional<QString> ChooseLogFile(QWidget* parent, const QString& preset) = 0;

    // The absolute path of the PNG file the user chose to write, ".png" added
    // where the name has no suffix; nothing when the user cancelled. `preset`
    // is the name shown in the dialog at first.
    // The absolute paths of the existing log files the user chose, several
    // at once; empty when the user cancelled.
    virtual QStringList ChooseLogFiles(QWidget* parent) = 0;
    virtual std::optional<QString> ChooseImageFile(QWidget* parent, const QString& preset) = 0;

    // Shows `text` in a modal error box and returns when the user closed it.
    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;

    // Hands `address` to the user's default program for its scheme; the answer is not examined.
    virtual void OpenAddress(const QUrl& address) = 0;
};
