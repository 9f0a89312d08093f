#pragma once
// The application's style: the platform's own, except that a hint shows after
// the pointer has rested 500 ms on its control. How long a hint stays is set
// on each hinted control (toolTipDuration in form1.ui).

#include <QProxyStyle>

class HintStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
