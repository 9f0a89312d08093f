#include "app/widgets/return_presses_buttons.h"

#include <QEvent>
#include <QPushButton>

bool ReturnPressesButtons::eventFilter(QObject* watched, QEvent* event) {
    // An auto-default button clicks on Return and Enter while it has the
    // focus; Escape stays with whatever else handles it.
    if (event->type() == QEvent::Polish)
        if (auto* button = qobject_cast<QPushButton*>(watched)) button->setAutoDefault(true);
    return false;
}
