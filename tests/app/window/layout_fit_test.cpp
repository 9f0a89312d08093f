// Every text of every page shows whole within its control, every control lies
// within its parent, and no two controls side by side overlap. The checks walk
// all widgets, so controls added later are covered as they come. Under ctest
// the window tests see the DejaVu fonts alone (tests/fonts.conf), the fonts of
// a stock machine, so the outcome does not depend on what else is installed.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include "tests/app/window_fixture.h"

namespace {

// A text and the rectangle it takes, against the room its control gives it,
// both in the control's own coordinates.
struct TextPlace {
    QString control;
    QString text;
    QRect needed;
    QRect room;
};

// The style option that a control paints itself with; its own initStyleOption
// is protected, so it is reached through a derived class.
template <typename Option, typename Control>
Option PaintOption(const Control* control) {
    struct Exposed : Control {
        using Control::initStyleOption;
    };
    Option option;
    (control->*&Exposed::initStyleOption)(&option);
    return option;
}

QString Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A single-line text of `size` centred in `room`; whether it fits does not
// hang on how the control aligns it.
TextPlace Centred(const QWidget* control, const QString& text, QSize size, QRect room) {
    return {Name(control), text, QStyle::alignedRect(control->layoutDirection(), Qt::AlignCenter, size, room), room};
}

QSize MnemonicTextSize(const QWidget* control, const QString& text) {
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

void AddLabel(const QLabel* label, std::vector<TextPlace>& places) {
    if (label->text().isEmpty()) return;
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    // A label with a buddy shows "&" as the underline of its mnemonic, not as a character.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) |
                      (label->buddy() != nullptr ? Qt::TextShowMnemonic : 0);
    places.push_back({Name(label), label->text(), label->fontMetrics().boundingRect(room, flags, label->text()), room});
}

void AddButton(const QAbstractButton* button, std::vector<TextPlace>& places) {
    if (button->text().isEmpty()) return;
    QRect room = button->rect();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        const auto option = PaintOption<QStyleOptionButton>(push);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (const auto* check = qobject_cast<const QCheckBox*>(button)) {
        const auto option = PaintOption<QStyleOptionButton>(check);
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(button)) {
        const auto option = PaintOption<QStyleOptionButton>(radio);
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    }
    places.push_back(Centred(button, button->text(), MnemonicTextSize(button, button->text()), room));
}

void AddField(const QLineEdit* field, std::vector<TextPlace>& places) {
    if (field->text().isEmpty()) return;
    const auto option = PaintOption<QStyleOptionFrame>(field);
    // A line edit keeps 2 pixels free on either side of its text.
    const QRect room = field->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(field->textMargins())
                           .adjusted(2, 0, -2, 0);
    const QSize size(field->fontMetrics().horizontalAdvance(field->text()), field->fontMetrics().height());
    places.push_back({Name(field), field->text(),
                      QStyle::alignedRect(field->layoutDirection(), field->alignment(), size, room), room});
}

void AddGroupTitle(const QGroupBox* group, std::vector<TextPlace>& places) {
    if (group->title().isEmpty()) return;
    const auto option = PaintOption<QStyleOptionGroupBox>(group);
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    places.push_back({Name(group), group->title(), title, group->rect()});
}

void AddChoice(const QComboBox* choice, std::vector<TextPlace>& places) {
    if (choice->isEditable() || choice->currentText().isEmpty()) return;
    const auto option = PaintOption<QStyleOptionComboBox>(choice);
    const QRect room =
        choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
    const QSize size(choice->fontMetrics().horizontalAdvance(choice->currentText()), choice->fontMetrics().height());
    places.push_back(Centred(choice, choice->currentText(), size, room));
}

void AddTabs(const QTabBar* bar, std::vector<TextPlace>& places) {
    struct Exposed : QTabBar {
        using QTabBar::initStyleOption;
    };
    for (int tab = 0; tab < bar->count(); ++tab) {
        QStyleOptionTab option;
        (bar->*&Exposed::initStyleOption)(&option, tab);
        // The option's text is already cut to the room; the whole text must fit.
        const QString text = bar->tabText(tab);
        const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        places.push_back(Centred(bar, text, MnemonicTextSize(bar, text), room));
        places.push_back({Name(bar), text, bar->tabRect(tab), bar->rect()});
    }
}

// Every text the visible controls of `window` show, with the room for it.
std::vector<TextPlace> VisibleTexts(QWidget* window) {
    std::vector<TextPlace> places;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) AddLabel(label, places);
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) AddButton(button, places);
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) AddField(field, places);
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) AddGroupTitle(group, places);
        if (const auto* choice = qobject_cast<const QComboBox*>(widget)) AddChoice(choice, places);
        if (const auto* bar = qobject_cast<const QTabBar*>(widget)) AddTabs(bar, places);
    }
    return places;
}

// A widget that holds controls laid side by side: the window, a page, a group
// box or a plain frame. The parts of a compound control (a page control, a
// scroll area, a spin box) are its own business and may overlap by design.
bool HoldsControls(const QWidget* widget, const QWidget* window) {
    const QMetaObject* kind = widget->metaObject();
    return widget == window || qobject_cast<const QGroupBox*>(widget) != nullptr ||
           kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject;
}

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// One line for each control that leaves its holder or overlaps a sibling.
QStringList Collisions(QWidget* window) {
    QStringList found;
    std::vector<QWidget*> holders{window};
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window) && HoldsControls(widget, window)) holders.push_back(widget);
    for (const QWidget* holder : holders) {
        std::vector<const QWidget*> controls;
        for (const QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window) && !child->isWindow()) controls.push_back(child);
        for (size_t i = 0; i < controls.size(); ++i) {
            const QRect place = controls[i]->geometry();
            if (!holder->rect().contains(place))
                found << Name(controls[i]) + " " + Describe(place) + " leaves " + Name(holder) + " " +
                             Describe(holder->rect());
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (place.intersects(controls[j]->geometry()))
                    found << Name(controls[i]) + " " + Describe(place) + " overlaps " + Name(controls[j]) + " " +
                                 Describe(controls[j]->geometry());
        }
    }
    return found;
}

QStringList CutTexts(QWidget* window) {
    QStringList found;
    for (const TextPlace& place : VisibleTexts(window))
        if (!place.room.contains(place.needed))
            found << place.control + " \"" + place.text + "\" needs " + Describe(place.needed) + " within " +
                         Describe(place.room);
    return found;
}

class LayoutFitTest : public WindowTest {
protected:
    // Runs `check` with each page in front in turn and gathers what it finds.
    QStringList OnEveryPage(QStringList (*check)(QWidget*)) {
        QStringList found;
        for (int page = 0; page < window_->PageControl1->count(); ++page) {
            window_->PageControl1->setCurrentIndex(page);
            for (const QString& line : check(window_.get()))
                found << window_->PageControl1->tabText(page) + ": " + line;
        }
        return found;
    }
};

TEST_F(LayoutFitTest, EveryTextFitsAtStart) {
    const QStringList cut = OnEveryPage(CutTexts);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// The results of four-digit frame rates with a fraction of many digits, and a
// file name on the first tab.
TEST_F(LayoutFitTest, EveryTextFitsWithLongResultsShown) {
    Open(WriteLog("a-recording-of-some-length.hml", DataLog({"1000", "1000", "1001"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    Analyze();
    ASSERT_EQ(Results()[1], "1000.33333333333");
    const QStringList cut = OnEveryPage(CutTexts);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(LayoutFitTest, ControlsStayInsideTheirParentsAndApart) {
    const QStringList collisions = OnEveryPage(Collisions);
    EXPECT_TRUE(collisions.isEmpty()) << collisions.join('\n').toStdString();
}

}  // namespace
