/*
 * Answers one style hint itself and leaves the rest to the proxied style.
 */
#include "app/widgets/hint_style.h"

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // In milliseconds, whatever delay the base style has.
    if (hint == SH_ToolTip_WakeUpDelay) return 500;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
