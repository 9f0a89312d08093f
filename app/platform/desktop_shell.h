#pragma once
// The Shell of the real program, on Qt's own dialogs and desktop services.

#include "app/platform/shell.h"

class DesktopShell final : public Shell {
public:
    std::optional<QString> ChooseLogFile(QWidget* parent, const QString& preset) override;
    QStringList ChooseLogFiles(QWidget* parent) override;
    std::optional<QString> ChooseImageFile(QWidget* parent, const QString& preset) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    void OpenAddress(const QUrl& address) override;
};
