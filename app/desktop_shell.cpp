#include "desktop_shell.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

std::optional<QString> DesktopShell::ChooseLogFile(QWidget* parent, const QString& preset) {
    QFileDialog dialog(parent);
    // Qt's own dialog behaves the same on every desktop, and lets a typed name
    // of a missing file through so that the load can report it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("HML (*.hml)"));
    if (!preset.isEmpty()) dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFileInfo(chosen.constFirst()).absoluteFilePath();
}

void DesktopShell::ShowError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void DesktopShell::OpenAddress(const QUrl& address) { QDesktopServices::openUrl(address); }
