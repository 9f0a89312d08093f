#pragma once
// A pair of up and down arrows bound to a plain text field, stepping the whole
// number it shows between 0 and 100. The field accepts any text; the arrows
// only write a new number into it when pressed.

#include <QWidget>

class QLineEdit;
class QToolButton;

class SpinArrows : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition)
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;

    explicit SpinArrows(QWidget* parent = nullptr);

    int position() const { return position_; }
    // Kept within kMinimum..kMaximum; written into the field when one is bound.
    void setPosition(int position);

    // Binds the field: writes the position into it, and lets the Up and Down
    // keys pressed in it step like the arrows.
    void Associate(QLineEdit* field);

    // One press: starts from the field's number when it shows a whole number
    // of plain decimal digits within the range, else from the last position,
    // and stops at the ends without wrapping.
    void Step(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int StartingPosition() const;

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* field_ = nullptr;
    int position_ = kMinimum;
};
