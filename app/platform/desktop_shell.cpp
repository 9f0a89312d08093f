#include "app/platform/desktop_shell.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/platform/window_placement.h"

namespace {

// Puts a dialog, once it is set up and about to show, in the upper third of
// the monitor that `owner` is on. A dialog that has been placed is not moved
// again by Qt, which would otherwise centre it over its owner.
class UpperThirdPlacement final : public QObject {
public:
    explicit UpperThirdPlacement(const QWidget* owner) : owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = static_cast<QWidget*>(watched);
            const QScreen* monitor = owner_ != nullptr ? owner_->screen() : QGuiApplication::primaryScreen();
            if (monitor != nullptr)
                dialog->move(UpperThirdTopLeft(dialog->frameGeometry().size(), monitor->geometry()));
        }
        return false;
    }

private:
    const QWidget* owner_;
};

// Runs the dialog, placed in the upper third of the owner's monitor; the
// absolute path of the file chosen, or nothing when the user cancels. Qt's
// own dialog behaves the same on every desktop, and lets a typed name of a
// missing file through so that the load can report it.
std::optional<QString> ChosenFile(QFileDialog& dialog, QWidget* parent, const QString& preset) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!preset.isEmpty()) dialog.selectFile(preset);
    UpperThirdPlacement placement(parent);
    dialog.installEventFilter(&placement);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFileInfo(chosen.constFirst()).absoluteFilePath();
}

}  // namespace

std::optional<QString> DesktopShell::ChooseLogFile(QWidget* parent, const QString& preset) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("HML (*.hml)"));
    return ChosenFile(dialog, parent, preset);
}

QStringList DesktopShell::ChooseLogFiles(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("HML (*.hml)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    UpperThirdPlacement placement(parent);
    dialog.installEventFilter(&placement);
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList chosen;
    for (const QString& file : dialog.selectedFiles()) chosen << QFileInfo(file).absoluteFilePath();
    return chosen;
}

std::optional<QString> DesktopShell::ChooseImageFile(QWidget* parent, const QString& preset) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PNG (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    return ChosenFile(dialog, parent, preset);
}

void DesktopShell::ShowError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    // A file name or a sample's text is shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void DesktopShell::OpenAddress(const QUrl& address) { QDesktopServices::openUrl(address); }
