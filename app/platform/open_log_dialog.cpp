/*
 * Hands the choice to the shell, with FileName as both preset and result.
 */
#include "app/platform/open_log_dialog.h"

bool OpenLogDialog::Execute(QWidget* parent) {
    const std::optional<QString> chosen = shell_.ChooseLogFile(parent, FileName);
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}
