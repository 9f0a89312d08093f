#pragma once
// A label that reports a click: the left button pressed on it and let go
// inside it. Used for the link labels and the logo.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    // The release comes to the label the press was made on, wherever the
    // pointer is by then.
    void mouseReleaseEvent(QMouseEvent* event) override;
};
