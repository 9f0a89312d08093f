#pragma once
// Return and Enter press the push button that has the focus, in every window
// of the program, as they do on the desktop the window models. Qt gives push
// buttons this only inside dialogs; here each one gets it as it is polished
// for its first showing, so buttons added anywhere later have it too.

#include <QObject>

class ReturnPressesButtons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
