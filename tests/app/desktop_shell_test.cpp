// The real dialogs of the program: the open dialog and the error box, driven
// while they run modally.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "desktop_shell.h"

namespace {

// Runs `act` on the modal dialog of type T once it is showing.
template <typename T>
void WhenShowing(std::function<void(T*)> act) {
    // Start this before the call that opens the dialog: that call blocks in the dialog's own event
    // loop, which is what delivers the timeouts. `act` has to close the dialog, since nothing else
    // here does and the blocked call would never return.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // With no modal widget up yet, or one of another type, the cast gives null and the next
        // timeout tries again.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            // The lambda runs from this timer's own signal, so deleting it outright would destroy
            // the sender and the lambda in mid-call.
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

class OpenDialogTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    DesktopShell shell_;
};

TEST_F(OpenDialogTest, AcceptsATypedNameOfAMissingFileAsAnAbsolutePath) {
    QStringList filters;
    // Starts as the opposite of what is expected, so the check also fails if the lambda never ran.
    bool native = true;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("run7.hml");
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<QString> chosen = shell_.ChooseLogFile(nullptr, folder_.filePath("first.hml"));
    EXPECT_EQ(chosen, folder_.filePath("run7.hml"));
    EXPECT_EQ(filters, QStringList{"HML (*.hml)"});
    EXPECT_FALSE(native);
}

TEST_F(OpenDialogTest, ShowsTheLastNameAndGivesNothingOnCancel) {
    QString shown;
    WhenShowing<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        dialog->reject();
    });
    // The whole path goes in, but the name field is expected to show only its last part,
    // "last.hml".
    EXPECT_EQ(shell_.ChooseLogFile(nullptr, folder_.filePath("last.hml")), std::nullopt);
    EXPECT_EQ(shown, "last.hml");
}

TEST(ErrorBoxTest, IsAnApplicationModalStopBoxWithOneOk) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption, text;
    Qt::WindowModality modality = Qt::NonModal;
    QList<QAbstractButton*> buttons;
    // Everything is copied out while the box is up. The button pointers may dangle once ShowError
    // returns, so only their number is checked.
    WhenShowing<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        modality = box->windowModality();
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });
    DesktopShell().ShowError(nullptr, "Korvale", "Floating point overflow.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(caption, "Korvale");
    EXPECT_EQ(text, "Floating point overflow.");
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons.size(), 1);
}

}  // namespace
