#pragma once
// The main window: the log on its first page, the sessions, the graph and
// the sensors on the next three, the comparison of runs on the fifth, the
// drop and analysis options on the sixth, the links on the seventh, the three results along the
// top, the Open and Analyze commands, Follow and Reload beside the page tabs,
// and the publisher's logo in the top-right corner. A log also opens from the
// command line or a drop.

#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "analysis/classic/frame_rate_result.h"
#include "app/compare/compare_page.h"
#include "app/window/log_follower.h"
#include "app/window/window_work.h"
#include "app/platform/open_log_dialog.h"
#include "app/sessions/session_pages.h"
#include "app/platform/shell.h"
#include "app/sensors/sensors_page.h"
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
    // Analyze: minimum, average and maximum frame rate of the log shown, of
    // the session chosen or of all, or the classic analysis of the whole log.
    void Button2Click(QObject* Sender);
    // Reload (also F5): reads the file last chosen again.
    void reloadButtonClick(QObject* Sender);
    // Follow: while checked, the log shown grows with its file and is analysed again.
    void followCheckClick(QObject* Sender);
    // Save image: the graph as a PNG file where the user chooses.
    void saveImageButtonClick(QObject* Sender);
    // The links of the About page and the logo: each hands its one address to
    // the desktop and takes nothing back, not even whether it could be opened.
    void Label1Click(QObject* Sender);
    void Label11Click(QObject* Sender);
    void Label12Click(QObject* Sender);
    void Image1Click(QObject* Sender);

    // The file named on the command line, opened as if the dialog had
    // returned it; a failure goes to the error box.
    void OpenFromCommandLine(const QString& fileName);

    OpenLogDialog OpenDialog1;
    SensorsPage* sensorsPage;  // a page of PageControl1, which owns it
    ComparePage* comparePage;  // a page of PageControl1, which owns it
    LogFollower follower;
    std::unique_ptr<WindowWork> work;  // opening and analysing, off the window's thread

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Opens the first file dropped, after the drop has finished.
    void dropEvent(QDropEvent* event) override;

private:
    explicit TForm1(Shell& shell);
    // Runs `handler` with the control, a button or a clickable label, as Sender on each click.
    template <typename Control>
    void ConnectClick(Control* control, void (TForm1::*handler)(QObject*));
    // What Open does once the dialog has returned `fileName`.
    void OpenChosenFile(const QString& fileName);
    // A dropped folder or address that is not a local file is refused with the open error.
    void OpenDroppedFile(const QUrl& url);
    // Loads FileName and lists its sessions off the window's thread, then
    // shows it and names it on the first tab and in the window caption.
    void LoadFileName();
    // Shows the text of `fileName` once loaded, with its sessions listed;
    // `unchanged` where it equals the text shown.
    void ShowLoaded(const QString& fileName, korvale::LogText&& text, bool unchanged,
                    const korvale::SessionAnalysis& listed);
    // Analyze, off the window's thread; a failure of a followed log's analysis also ends following.
    void StartAnalyze(bool followed);
    void ShowClassic(const std::optional<korvale::TFrameRateResult>& result);
    // Reads the sensors of the last analysis, off the window's thread, where
    // the Sensors page is in front without them and no other work runs.
    void ReadSensorsIfShown();
    // Reads the Sensor list's entry for the graph's lane off the window's
    // thread; while another work runs, once it has ended.
    void ReadChosenLane();
    void StopFollowingOnFailure();
    // The Drop First and Drop Last fields as counts, each 0 where it does not read.
    std::pair<std::int32_t, std::int32_t> Drops();
    // What the Options page asks of the session analysis.
    korvale::SessionOptions AnalysisOptions();
    // Analyze once more after Follow brought new lines; a failure also ends following.
    void AnalyzeFollowedText();

    Shell& shell_;
    std::unique_ptr<SessionPages> sessionPages_;
    bool placed_ = false;
    bool laneChosenMeanwhile_ = false;  // the Sensor list changed while a work ran
    QString shownFile_;                 // the file whose text the log view shows, which Follow follows
};

// The main window; null before it is made and after it is gone.
extern TForm1* Form1;
