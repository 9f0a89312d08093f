/*
 * Steps the whole number shown in a line edit by one, from two arrow buttons or from the Up and
 * Down keys pressed in the field. Both routes meet in Step, which reads the field afresh through
 * StartingPosition and writes back through setPosition, where the range is enforced. position_
 * keeps the last number set and stands in when the text cannot be used.
 */
#include "app/widgets/spin_arrows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // A held arrow repeats steps of one; the step never grows.
    button->setAutoRepeat(true);
    return button;
}

// The field's text as a number of the range, when it is written as plain digits.
std::optional<int> PlainNumberInRange(const QString& text) {
    // Three characters are enough for the maximum and keep toInt far from overflow: "007" reads as
    // 7, while "0100" is turned down for its length.
    if (text.isEmpty() || text.size() > 3) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int value = text.toInt();
    if (value > SpinArrows::kMaximum) return std::nullopt;
    return value;
}

}  // namespace

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void SpinArrows::setPosition(int position) {
    position_ = std::clamp(position, kMinimum, kMaximum);
    if (field_ != nullptr) field_->setText(QString::number(position_));
}

void SpinArrows::Associate(QLineEdit* field) {
    if (field_ != nullptr) field_->removeEventFilter(this);
    field_ = field;
    field_->installEventFilter(this);
    setPosition(position_);
}

// From "100" a step up asks for 101 and the clamp returns 100; from "abc" with position_ at 7 it
// writes 8.
void SpinArrows::Step(int direction) { setPosition(StartingPosition() + direction); }

int SpinArrows::StartingPosition() const {
    if (field_ == nullptr) return position_;
    return PlainNumberInRange(field_->text()).value_or(position_);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // The key is used up here and does not reach the field.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinArrows::resizeEvent(QResizeEvent* event) {
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 above and 11 below.
    down_->setGeometry(0, upper, width(), height() - upper);
    QWidget::resizeEvent(event);
}
