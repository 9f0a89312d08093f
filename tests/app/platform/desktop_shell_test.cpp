// The real dialogs of the program: the open dialog and the error box, driven
// while they run modally.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "app/platform/desktop_shell.h"
#include "tests/support/scratch_directory.h"
#include "app/platform/window_placement.h"

namespace {

// Runs `act` on the modal dialog of type T once it is showing.
template <typename T>
void WhenShowing(std::function<void(T*)> act) {
    // Call this before opening the dialog: the opening call blocks until the dialog closes, and
    // meanwhile the dialog's own event loop runs this timer. That is also why `act` may refer to
    // the caller's locals.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // The cast gives null while no modal widget is up or it is of another type, and polling
        // goes on.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before `act` runs, so that `act` is not called twice. The timer is deleted
            // later because it is still emitting its signal here.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

class OpenDialogTest : public ::testing::Test {
protected:
    // A path in the scratch folder, as the dialogs take it.
    QString InFolder(const char* name) const { return QString::fromStdString(folder_.PathOf(name)); }

    korvale::test::ScratchDirectory folder_;
    DesktopShell shell_;
};

TEST_F(OpenDialogTest, AcceptsATypedNameOfAMissingFileAsAnAbsolutePath) {
    QStringList filters;
    // Starts as the opposite of what is expected, so the test fails if the dialog was never
    // reached.
    bool native = true;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        // "fileNameEdit" is the name field of Qt's own dialog; a native dialog would not offer it.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("run7.hml");
        // QFileDialog's accept is protected, so it is called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // No run7.hml is ever written. The typed name is resolved against the folder of the path
    // passed in.
    const std::optional<QString> chosen = shell_.ChooseLogFile(nullptr, InFolder("first.hml"));
    EXPECT_EQ(chosen, InFolder("run7.hml"));
    EXPECT_EQ(filters, QStringList{"HML (*.hml)"});
    EXPECT_FALSE(native);
}

TEST_F(OpenDialogTest, ShowsTheLastNameAndGivesNothingOnCancel) {
    QString shown;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        dialog->reject();
    });
    // Cancelling gives no value at all, which differs from an empty path.
    EXPECT_EQ(shell_.ChooseLogFile(nullptr, InFolder("last.hml")), std::nullopt);
    EXPECT_EQ(shown, "last.hml");
}

// Not over its owner, as Qt would put it, but across the owner's monitor.
TEST_F(OpenDialogTest, StandsCentredAcrossTheMonitorWithAThirdOfTheFreeHeightAbove) {
    QWidget owner;
    owner.setGeometry(20, 20, 200, 150);
    owner.show();
    // Taken while the dialog is showing, since it can't be asked once the call returns.
    QRect frame;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        frame = dialog->frameGeometry();
        dialog->reject();
    });
    shell_.ChooseLogFile(&owner, QString());
    const QRect monitor = owner.screen()->geometry();
    // The formula below holds only if the dialog fits; a taller one would give a negative offset.
    ASSERT_LE(frame.height(), monitor.height());
    // An odd number of free pixels cannot be split evenly, so the two sides may differ by one.
    EXPECT_LE(std::abs((frame.left() - monitor.left()) - (monitor.right() - frame.right())), 1);
    EXPECT_EQ(frame.top() - monitor.top(), (monitor.height() - frame.height()) / 3);
}

struct DialogPlacementCase {
    QSize dialog;
    QRect monitor;
    QPoint topLeft;
};

void PrintTo(const DialogPlacementCase& c, std::ostream* out) {
    *out << c.dialog.width() << 'x' << c.dialog.height() << " on " << c.monitor.width() << 'x' << c.monitor.height()
         << '+' << c.monitor.x() << '+' << c.monitor.y();
}

class DialogPlacementTest : public ::testing::TestWithParam<DialogPlacementCase> {};

TEST_P(DialogPlacementTest, CentresAcrossInTheUpperThirdAndNeverLeavesTheTopLeft) {
    EXPECT_EQ(UpperThirdTopLeft(GetParam().dialog, GetParam().monitor), GetParam().topLeft);
}

// For 600x400 on 1920x1080, left is 1320 / 2 = 660 and top is 680 / 3 = 226, rounded down. A
// dialog 1200 high would start at -40 and is held at 0, as is one 2000 wide. On the monitor at
// 1920, 100 the offsets are added to its corner: 1920 + 340 = 2260 and 100 + 208 = 308.
INSTANTIATE_TEST_SUITE_P(Monitors, DialogPlacementTest,
                         ::testing::Values(DialogPlacementCase{{600, 400}, {0, 0, 1920, 1080}, {660, 226}},
                                           DialogPlacementCase{{601, 401}, {0, 0, 1920, 1080}, {659, 226}},
                                           DialogPlacementCase{{600, 1200}, {0, 0, 1920, 1080}, {660, 0}},
                                           DialogPlacementCase{{2000, 400}, {0, 0, 1920, 1080}, {0, 226}},
                                           DialogPlacementCase{{600, 400}, {1920, 100, 1280, 1024}, {2260, 308}}));

TEST_F(OpenDialogTest, SaveDialogAddsThePngSuffixToATypedName) {
    QStringList filters;
    // Starts as the other mode, so that only the dialog's own setting can satisfy the check.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        mode = dialog->acceptMode();
        // Typed without a suffix; the path returned must end in .png and lie in the folder of the
        // proposed file.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("graph");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<QString> chosen = shell_.ChooseImageFile(nullptr, InFolder("run.png"));
    EXPECT_EQ(chosen, InFolder("graph.png"));
    EXPECT_EQ(filters, QStringList{"PNG (*.png)"});
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
}

TEST(ErrorBoxTest, IsAnApplicationModalStopBoxWithOneOk) {
    // These start with values other than the expected ones, so a box that never showed fails the
    // test.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption, text;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat format = Qt::AutoText;
    QList<QAbstractButton*> buttons;
    WhenShowing<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        format = box->textFormat();
        caption = box->windowTitle();
        text = box->text();
        modality = box->windowModality();
        // Only the number of buttons is used after the box closes, as the pointers may no longer
        // be valid by then.
        buttons = box->buttons();
        // Ends the modal loop; without it ShowError would not return.
        box->button(QMessageBox::Ok)->click();
    });
    // The bold tags would make Qt's automatic format treat the message as rich text and hide them,
    // so the box must be set to plain text.
    const QString message = "Cannot open file \"/logs/<b>R&D</b> [*]\". No such file or directory.";
    DesktopShell().ShowError(nullptr, "Korvale", message);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(caption, "Korvale");
    // Markup in a file name or a sample's text is shown, not obeyed.
    EXPECT_EQ(text, message);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons.size(), 1);
}

}  // namespace
