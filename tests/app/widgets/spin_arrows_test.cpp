// The spin buttons beside the two drop fields, pressed with the mouse and with
// the Up and Down keys in the field.

#include <QTest>
#include <QToolButton>

#include "tests/app/window_fixture.h"

namespace {

// Types a text into a drop field, sends a list of presses to it as simulated mouse clicks or key
// strokes, and compares the text left behind. Each parameterised case runs on both pairs of arrows
// and field in one window, so a position shared between the pairs would show up in the second. A
// separate test follows the remembered position across a text that cannot be read.
enum class Press { UpArrow, DownArrow, UpKey, DownKey };

struct SpinCase {
    const char* textBefore;
    std::vector<Press> presses;
    const char* textAfter;
};

// Must stay in the namespace of SpinCase, since GoogleTest finds it by argument-dependent lookup
// when it names a case.
void PrintTo(const SpinCase& c, std::ostream* out) { *out << '"' << c.textBefore << "\" -> \"" << c.textAfter << '"'; }

class SpinArrowsTest : public WindowTest, public ::testing::WithParamInterface<SpinCase> {
protected:
    // Looks the button up by the arrow it draws, and gives null if no child button has that type.
    QToolButton* Arrow(SpinArrows* arrows, Qt::ArrowType type) {
        for (QToolButton* button : arrows->findChildren<QToolButton*>())
            if (button->arrowType() == type) return button;
        return nullptr;
    }

    void Do(Press press, SpinArrows* arrows, QLineEdit* field) {
        switch (press) {
            case Press::UpArrow: Click(Arrow(arrows, Qt::UpArrow)); break;
            case Press::DownArrow: Click(Arrow(arrows, Qt::DownArrow)); break;
            // The key goes to the field, not to the arrows, so this also covers the link from the
            // field to its spin buttons.
            case Press::UpKey: QTest::keyClick(field, Qt::Key_Up); break;
            case Press::DownKey: QTest::keyClick(field, Qt::Key_Down); break;
        }
    }
};

TEST_P(SpinArrowsTest, StepsTheFieldWithinZeroToHundred) {
    window_->PageControl1->setCurrentWidget(window_->TabSheet2);
    struct Binding {
        SpinArrows* arrows;
        QLineEdit* field;
    };
    for (const Binding& binding :
         {Binding{window_->UpDown1, window_->dropFirstEdit}, Binding{window_->UpDown2, window_->dropLastEdit}}) {
        binding.field->setText(GetParam().textBefore);
        for (Press press : GetParam().presses) Do(press, binding.arrows, binding.field);
        // Both pairs share this check, so the object name tells which field failed.
        EXPECT_EQ(binding.field->text(), GetParam().textAfter) << binding.field->objectName().toStdString();
    }
}

using enum Press;

// A text that is not a plain number from 0 to 100 is stepped from the last
// position, which is 10 at start.
INSTANTIATE_TEST_SUITE_P(Presses, SpinArrowsTest,
                         ::testing::Values(SpinCase{"10", {UpArrow}, "11"}, SpinCase{"10", {DownArrow, DownArrow}, "8"},
                                           SpinCase{"10", {UpKey, UpKey, DownKey}, "11"},
                                           SpinCase{"100", {UpArrow}, "100"}, SpinCase{"100", {UpKey}, "100"},
                                           SpinCase{"0", {DownArrow}, "0"}, SpinCase{"0", {DownKey}, "0"},
                                           SpinCase{"99", {UpArrow, UpArrow, UpArrow}, "100"},
                                           SpinCase{"1", {DownKey, DownKey}, "0"}, SpinCase{"55", {UpArrow}, "56"},
                                           SpinCase{"abc", {UpArrow}, "11"}, SpinCase{"500", {DownArrow}, "9"},
                                           SpinCase{"$1F", {UpKey}, "11"}, SpinCase{"-3", {UpKey}, "11"}));

using SpinPositionTest = WindowTest;

TEST_F(SpinPositionTest, SpinButtonsRememberTheirLastPosition) {
    window_->PageControl1->setCurrentWidget(window_->TabSheet2);
    window_->dropFirstEdit->setText("40");
    QTest::keyClick(window_->dropFirstEdit, Qt::Key_Up);
    window_->dropFirstEdit->setText("typed");
    QTest::keyClick(window_->dropFirstEdit, Qt::Key_Up);
    // The first key steps 40 to 41, and that is remembered. "typed" is no number, so the second
    // key steps from 41, not from the starting 10, which would give 11.
    EXPECT_EQ(window_->dropFirstEdit->text(), "42");
    EXPECT_EQ(window_->dropLastEdit->text(), "10");
}

}  // namespace
