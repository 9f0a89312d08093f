#pragma once
// The main window: the log on its first page, the drop options on the second,
// the three results along the top, and the Open and Analyze commands.

#include <QWidget>
#include <memory>

#include "open_log_dialog.h"
#include "shell.h"
#include "ui_form1.h"

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    // Makes the one main window. The constructor is private, and its first
    // statement stores `this` in Form1, before setupUi makes any control, so
    // that everything run while the window is built, FormCreate included,
    // reaches it through Form1. If construction fails, Form1 is null again.
    static std::unique_ptr<TForm1> Create(Shell& shell);
    ~TForm1() override;

    // Creation: the caption from the application title, the log emptied and
    // "N/A" in the three result fields.
    void FormCreate(QObject* Sender);
    // Open: choose a log file and show its text.
    void Button1Click(QObject* Sender);
    // Analyze: minimum, average and maximum frame rate of the log shown.
    void Button2Click(QObject* Sender);

    OpenLogDialog OpenDialog1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit TForm1(Shell& shell);
    // Runs `handler` with the button as Sender on each click.
    void ConnectClick(QAbstractButton* button, void (TForm1::*handler)(QObject*));

    Shell& shell_;
    bool placed_ = false;
};

// The main window; null before it is made and after it is gone.
extern TForm1* Form1;
