// The About page and the logo: what a click opens, how the links look, and
// which controls have hints.

#include <QStyle>
#include <QTest>
#include <algorithm>
#include <span>

#include "tests/app/window_fixture.h"

namespace {

// What the user sees of the window, apart from the hints.
struct WindowState {
    QString title;
    QString mainLogTab;
    std::array<QString, 3> results;
    int page;
    int logLines;
    std::vector<QString> aboutTexts;

    bool operator==(const WindowState&) const = default;
};

struct LinkCase {
    const char* name;
    ClickableLabel* Ui::TForm1::*control;
    const char* caption;
    const char* address;
    const char* hint;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

// The three link labels first, then the logo, which shows no text.
const LinkCase kLinks[] = {
    {"Facebook", &Ui::TForm1::Label11, "www.facebook.com/korvale.quennel", "https://www.facebook.com/korvale.quennel",
     "Facebook Social Page"},
    {"Vkontakte", &Ui::TForm1::Label12, "vk.com/korvale_quennel", "https://vk.com/korvale_quennel",
     "Vkontakte Social Page"},
    {"Mail", &Ui::TForm1::Label1, "quennel@example.com", "mailto:quennel@example.com", "Send Me Something"},
    {"Logo", &Ui::TForm1::Image1, "", "http://velbrook.example.com/", "Visit Velbrook WebSite"},
};
const std::span<const LinkCase> kLinkLabels = std::span(kLinks).first(3);

// A log is open and analysed, so that a change to the log view or the results would show.
class AboutPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open(WriteLog("run.hml", CountingLog(30)));
        Analyze();
    }

    WindowState State() const {
        std::vector<QString> aboutTexts;
        for (const QLabel* label : window_->TabSheet3->findChildren<QLabel*>()) aboutTexts.push_back(label->text());
        return {window_->windowTitle(),      MainLogTabText(), Results(), window_->PageControl1->currentIndex(),
                window_->Memo1->LineCount(), aboutTexts};
    }

    // Clicks as the pointer does, through the window: the control under the
    // pointer gets the press, and the release goes where the press was taken.
    void ClickOn(QWidget* control) const {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window_.get(), control->rect().center()));
    }

    static std::vector<QUrl> Times(int count, const char* address) {
        return std::vector<QUrl>(static_cast<size_t>(count), QUrl(QString::fromLatin1(address)));
    }
};

class LinkTest : public AboutPageTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    ClickableLabel* Control() const { return window_.get()->*GetParam().control; }
};

TEST_P(LinkTest, EachClickOpensTheAddressOnceMoreAndChangesNothingElse) {
    window_->PageControl1->setCurrentWidget(window_->TabSheet3);
    const WindowState before = State();
    ClickOn(Control());
    EXPECT_EQ(shell_.addresses, Times(1, GetParam().address));
    ClickOn(Control());
    EXPECT_EQ(shell_.addresses, Times(2, GetParam().address));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_P(LinkTest, NamesItsAddressAndHasTheHandAndItsHint) {
    EXPECT_EQ(Control()->text(), GetParam().caption);
    EXPECT_EQ(Control()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Control()->toolTip(), GetParam().hint);
    EXPECT_EQ(Control()->toolTipDuration(), 2500);
    EXPECT_EQ(Control()->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, Control()), 500);
}

std::string CaseName(const ::testing::TestParamInfo<LinkCase>& test) { return test.param.name; }

INSTANTIATE_TEST_SUITE_P(Controls, LinkTest, ::testing::ValuesIn(kLinks), CaseName);

class LinkLabelTest : public LinkTest {};

TEST_P(LinkLabelTest, IsDrawnInTheWindowFontInLinkBlueOnThePageColour) {
    const QFont font = Control()->font();
    EXPECT_EQ(font.family(), window_->font().family());
    EXPECT_EQ(font.pointSizeF(), window_->font().pointSizeF());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.bold());
    // red 0, green 128, blue 255
    EXPECT_EQ(Control()->palette().color(QPalette::Active, QPalette::WindowText).name(), "#0080ff");
    EXPECT_EQ(Control()->palette().color(QPalette::Inactive, QPalette::WindowText).name(), "#0080ff");
    // The label paints its own background, and it is the colour the page
    // shows around it, so that the label makes no box of its own.
    EXPECT_TRUE(Control()->autoFillBackground());
    window_->PageControl1->setCurrentWidget(window_->TabSheet3);
    const QImage shown = window_->grab().toImage();
    const QPoint besideAll = window_->TabSheet3->mapTo(window_.get(), window_->TabSheet3->rect().center());
    EXPECT_EQ(shown.pixelColor(besideAll).name(), Control()->palette().color(QPalette::Window).name());
}

INSTANTIATE_TEST_SUITE_P(Labels, LinkLabelTest, ::testing::ValuesIn(kLinkLabels), CaseName);

// A click is the left button pressed on the label and let go inside it.
TEST_F(AboutPageTest, OtherButtonsAndReleasesOutsideOpenNothing) {
    window_->PageControl1->setCurrentWidget(window_->TabSheet3);
    ClickableLabel* label = window_->Label1;
    QWindow* window = window_->windowHandle();
    const QPoint inside = label->mapTo(window_.get(), label->rect().center());
    QTest::mouseClick(window, Qt::RightButton, {}, inside);
    QTest::mouseClick(window, Qt::MiddleButton, {}, inside);
    QTest::mousePress(window, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inside + QPoint(label->width(), 0));
    EXPECT_TRUE(shell_.addresses.empty());
}

TEST_F(AboutPageTest, LogoOpensThePublisherSiteFromEveryPage) {
    for (int page = 0; page < window_->PageControl1->count(); ++page) {
        window_->PageControl1->setCurrentIndex(page);
        EXPECT_TRUE(window_->Image1->isVisible()) << "page " << page;
        ClickOn(window_->Image1);
        EXPECT_EQ(window_->PageControl1->currentIndex(), page);
    }
    EXPECT_EQ(shell_.addresses, Times(window_->PageControl1->count(), "http://velbrook.example.com/"));
}

TEST_F(AboutPageTest, LogoShowsThePublisherPictureInTheTopRightCorner) {
    EXPECT_EQ(window_->Image1->pixmap().size(), QSize(137, 32));
    EXPECT_EQ(window_->Image1->parentWidget(), window_.get());
    EXPECT_EQ(window_->Image1->geometry(), QRect(window_->width() - 137, 0, 137, 32));
}

// Every label of the page starts at the left edge 8, at its own line, and is
// wide enough for its text in the font at hand.
TEST_F(AboutPageTest, LabelsStandOneBelowTheOtherAndShowTheirWholeText) {
    const std::vector<std::pair<QLabel*, int>> tops{{window_->Label10, 16},
                                                    {window_->Label13, 32},
                                                    {window_->Label11, 56},
                                                    {window_->Label12, 80},
                                                    {window_->Label1, 104}};
    for (const auto& [label, top] : tops) {
        EXPECT_EQ(label->pos(), QPoint(8, top)) << label->objectName().toStdString();
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString();
    }
}

TEST_F(AboutPageTest, CreditAndNoteArePlainText) {
    for (QLabel* label : {window_->Label10, window_->Label13}) {
        EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor) << label->objectName().toStdString();
        EXPECT_EQ(label->font(), window_->font()) << label->objectName().toStdString();
        EXPECT_EQ(label->palette(), window_->TabSheet3->palette()) << label->objectName().toStdString();
    }
    EXPECT_EQ(window_->Label10->text(), "This Simple Tool Written by Quennel");
    EXPECT_EQ(window_->Label13->text(), "FreeWare!");
}

TEST_F(AboutPageTest, NoOtherControlHasAHint) {
    std::vector<QString> hinted;
    for (const QWidget* widget : window_->findChildren<QWidget*>())
        if (!widget->toolTip().isEmpty()) hinted.push_back(widget->objectName());
    std::sort(hinted.begin(), hinted.end());
    EXPECT_EQ(hinted, (std::vector<QString>{"Image1", "Label1", "Label11", "Label12"}));
    for (int page = 0; page < window_->PageControl1->count(); ++page)
        EXPECT_TRUE(window_->PageControl1->tabToolTip(page).isEmpty()) << "page " << page;
}

}  // namespace
