#include "app/window/form1.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "analysis/numbers/figure_text.h"
#include "analysis/base/errors.h"
#include "app/platform/failure_report.h"
#include "analysis/classic/frame_rate.h"
#include "app/graph/graph_image.h"
#include "analysis/numbers/integer_text.h"
#include "app/platform/korvale_application.h"
#include "app/window/links.h"
#include "app/widgets/literal_caption.h"
#include "analysis/files/log_file.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sensors/sensor_analysis.h"
#include "app/platform/window_placement.h"

TForm1* Form1 = nullptr;

namespace {

// The field's text as a drop count; a text that does not convert becomes "0".
std::int32_t CountFromField(QLineEdit* field) {
    try {
        return korvale::StrToInt(field->text().toLocal8Bit().toStdString());
    } catch (const korvale::EConvertError&) {
        field->setText(QStringLiteral("0"));
        return 0;
    }
}

// A negative count is taken as 0, and the field says so.
std::int32_t NotNegative(std::int32_t count, QLineEdit* field) {
    if (count >= 0) return count;
    field->setText(QStringLiteral("0"));
    return 0;
}

// One of the fixed addresses of links.h.
QUrl Address(const char* text) { return QUrl(QString::fromLatin1(text)); }

}  // namespace

std::unique_ptr<TForm1> TForm1::Create(Shell& shell) {
    try {
        return std::unique_ptr<TForm1>(new TForm1(shell));
    } catch (...) {
        Form1 = nullptr;
        throw;
    }
}

TForm1::TForm1(Shell& shell) : QWidget(nullptr), OpenDialog1(shell), follower(shell), shell_(shell) {
    Form1 = this;
    setupUi(this);
    // The layout was drawn for "MS Sans Serif" at 8 points; where that font is
    // missing, a sans of like width keeps every text within its place.
    QFont windowFont = font();
    windowFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    setFont(windowFont);
    // A fixed frame with a minimize button and no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    Label11->setText(QString::fromLatin1(links::kFacebook.caption));
    Label12->setText(QString::fromLatin1(links::kVkontakte.caption));
    Label1->setText(QString::fromLatin1(links::kMail.caption));
    // Labels take the size of their text in the font at hand, which differs
    // from one desktop to the next; the logo takes the size of its picture.
    // The note above the sessions table keeps its width and wraps its lines,
    // and the column notice keeps the width it may fill.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != sessionsNote && label != columnNotice) label->adjustSize();
    sessionPages_ = std::make_unique<SessionPages>(*this);
    sensorsPage = new SensorsPage(PageControl1);
    PageControl1->insertTab(PageControl1->indexOf(TabSheet2), sensorsPage, QStringLiteral("Sensors"));
    connect(sessionPages_.get(), &SessionPages::SensorsChosen, sensorsPage, &SensorsPage::Show);
    // The sensors of the last analysis are read when their page is first shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ReadSensorsIfShown(); });
    comparePage = new ComparePage(
        shell_, [this] { return AnalysisOptions(); }, [this] { return shownFile_; }, PageControl1);
    PageControl1->insertTab(PageControl1->indexOf(TabSheet2), comparePage, QStringLiteral("Compare"));
    // Tab reaches the Sensors and Compare pages' controls between those of the Graph and Options pages.
    QWidget* previous = sensorList;
    for (QWidget* next : std::initializer_list<QWidget*>{
             sensorsPage->filterEdit, sensorsPage->sensorsTable, comparePage->addLogsButton,
             comparePage->addOpenLogButton, comparePage->baselineList, comparePage->sensorList,
             comparePage->compareButton, comparePage->saveImageButton, comparePage->cancelButton, comparePage->setsTree,
             comparePage->figuresTable, comparePage->compareGraph, dropFirstEdit, dropLastEdit, columnList, sessionList,
             classicCheck, belowEdit, percentileEdit}) {
        setTabOrder(previous, next);
        previous = next;
    }
    UpDown1->Associate(dropFirstEdit);
    UpDown2->Associate(dropLastEdit);
    // Beside the page tabs, where the top row has no room left.
    PageControl1->setCornerWidget(cornerPanel, Qt::TopRightCorner);
    setAcceptDrops(true);
    ConnectClick(Button1, &TForm1::Button1Click);
    ConnectClick(Button2, &TForm1::Button2Click);
    ConnectClick(reloadButton, &TForm1::reloadButtonClick);
    ConnectClick(followCheck, &TForm1::followCheckClick);
    connect(&follower, &LogFollower::TextChanged, this, [this] {
        sessionPages_->TextChanged();
        AnalyzeFollowedText();
    });
    connect(&follower, &LogFollower::StoppedOnFailure, this, [this] { followCheck->setChecked(false); });
    // The text that a work reads stays as it is until the work has left it,
    // a cancelled one too: it reads on until its next progress report.
    work = std::make_unique<WindowWork>(shell_, workProgress, cancelWorkButton);
    connect(work.get(), &WindowWork::Busy, this, [this] { follower.Hold(true); });
    connect(work.get(), &WindowWork::Idle, this, [this] { follower.Hold(false); });
    connect(work.get(), &WindowWork::Ended, this, [this] {
        if (std::exchange(laneChosenMeanwhile_, false)) ReadChosenLane();
    });
    ConnectClick(saveImageButton, &TForm1::saveImageButtonClick);
    connect(sensorList, &QComboBox::currentIndexChanged, this, &TForm1::ReadChosenLane);
    ConnectClick(Label1, &TForm1::Label1Click);
    ConnectClick(Label11, &TForm1::Label11Click);
    ConnectClick(Label12, &TForm1::Label12Click);
    ConnectClick(Image1, &TForm1::Image1Click);
    // A failure here is reported like one of any other handler; start-up goes on.
    RunReportingFailures(shell_, KorvaleApplication::Title(), [this] { FormCreate(this); });
    Button1->setFocus();
}

// The failure of a handler is reported right here, so that it never unwinds
// through the control's code in Qt's widget library, which has no exception support.
template <typename Control>
void TForm1::ConnectClick(Control* control, void (TForm1::*handler)(QObject*)) {
    connect(control, &Control::clicked, this, [this, control, handler] {
        RunReportingFailures(shell_, KorvaleApplication::Title(), [&] { (this->*handler)(control); });
    });
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    setWindowTitle(KorvaleApplication::Title());
    Memo1->ClearLog();
    Edit1->setText(QString::fromLatin1(korvale::kNotAvailable));
    Edit2->setText(Edit1->text());
    Edit3->setText(Edit1->text());
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    if (!OpenDialog1.Execute(Form1)) return;
    LoadFileName();
}

void TForm1::OpenFromCommandLine(const QString& fileName) {
    RunReportingFailures(shell_, KorvaleApplication::Title(), [&] { OpenChosenFile(fileName); });
}

void TForm1::OpenChosenFile(const QString& fileName) {
    // The dialog returns absolute paths; the file name is set before the load, which may fail.
    OpenDialog1.FileName = QFileInfo(fileName).absoluteFilePath();
    LoadFileName();
}

void TForm1::OpenDroppedFile(const QUrl& url) {
    if (!url.isLocalFile()) korvale::ThrowOpenError(url.toDisplayString().toStdString(), "Not a local file");
    const QFileInfo file(url.toLocalFile());
    if (file.isDir()) korvale::ThrowOpenError(file.absoluteFilePath().toStdString(), korvale::ErrorDescription(EISDIR));
    OpenChosenFile(file.absoluteFilePath());
}

void TForm1::reloadButtonClick(QObject* /*Sender*/) {
    if (OpenDialog1.FileName.isEmpty()) return;
    LoadFileName();
}

void TForm1::followCheckClick(QObject* /*Sender*/) {
    if (!followCheck->isChecked())
        follower.Stop();
    else if (!shownFile_.isEmpty())
        follower.Start(Memo1, shownFile_);
}

void TForm1::AnalyzeFollowedText() {
    if (RunReportingFailures(shell_, KorvaleApplication::Title(), [&] { StartAnalyze(true); })) return;
    StopFollowingOnFailure();
}

void TForm1::StopFollowingOnFailure() {
    // Otherwise the same error box would come back with every line the recorder writes.
    follower.Stop();
    followCheck->setChecked(false);
}

void TForm1::LoadFileName() {
    // A failed load goes to the error box: neither caption changes then, and
    // a file followed is still followed.
    // A pipe or a device would hold the window waiting for bytes that may never come.
    const QString fileName = OpenDialog1.FileName;
    const QFileInfo file(fileName);
    if (file.exists() && !file.isDir() && !file.isFile())
        korvale::ThrowOpenError(fileName.toStdString(), "Not a regular file");
    const korvale::LogText* shown = &Memo1->Log();
    const auto load = [this, fileName, shown](korvale::WorkProgress& progress, const BackgroundJob::Send&) {
        // The text is read straight into its one buffer, which the view then takes over.
        auto text = std::make_shared<korvale::LogText>();
        // The analysis takes file names as UTF-8 on every system, which is what
        // QFile::encodeName gives on Linux but not on Windows (the ANSI code page).
        auto listed = std::make_shared<korvale::SessionAnalysis>(
            korvale::LoadListingSessions(*text, fileName.toUtf8().toStdString(), &progress));
        // Compared here, where a gigabyte costs the window nothing; the follower
        // is held until this work has left.
        const bool unchanged = text->Text() == shown->Text();
        return
            [this, fileName, text, listed, unchanged] { ShowLoaded(fileName, std::move(*text), unchanged, *listed); };
    };
    // A cancelled open leaves everything as it was, Reload's file too.
    work->Start(load, {{}, [this, chosenBefore = shownFile_] { OpenDialog1.FileName = chosenBefore; }});
}

void TForm1::ShowLoaded(const QString& fileName, korvale::LogText&& text, bool unchanged,
                        const korvale::SessionAnalysis& listed) {
    Memo1->ShowLog(std::move(text), unchanged);
    shownFile_ = fileName;
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), LiteralTabText(QFileInfo(fileName).fileName()));
    setWindowTitle(
        LiteralWindowTitle(KorvaleApplication::Title() + QStringLiteral(" (") + fileName + QStringLiteral(")")));
    if (followCheck->isChecked())
        follower.Start(Memo1, shownFile_);
    else
        follower.LetGo();
    sessionPages_->LogOpened(listed);
}

void TForm1::Button2Click(QObject* /*Sender*/) { StartAnalyze(false); }

void TForm1::StartAnalyze(bool followed) {
    // Nothing to analyse until a file was chosen, even if its load failed.
    if (OpenDialog1.FileName.isEmpty()) return;
    const auto [dropFirst, dropLast] = Drops();
    // The view's text stays as it is while the work reads it: the follower is
    // held, and an open starts only once this work has left.
    const korvale::LogText* log = &Memo1->Log();
    WindowWork::Endings endings;
    if (followed) endings.failed = [this] { StopFollowingOnFailure(); };
    if (!classicCheck->isChecked()) {
        // The sensors cost many times the frame rate: read only for their page.
        const AnalysisRequest request =
            sessionPages_->Lists().Asked(dropFirst, dropLast, PageControl1->currentWidget() == sensorsPage);
        work->Start(
            [this, log, request](korvale::WorkProgress& progress, const BackgroundJob::Send&) {
                auto analyzed = std::make_shared<AnalysisRun>(RunAnalysis(*log, request, &progress));
                return [this, analyzed, log] {
                    sessionPages_->ShowAnalyzed(std::move(*analyzed), *log);
                    // The Sensors page came to the front while the frame rate was read.
                    QMetaObject::invokeMethod(
                        this, [this] { ReadSensorsIfShown(); }, Qt::QueuedConnection);
                };
            },
            endings);
        return;
    }
    const char separator = korvale::DecimalSeparator();
    work->Start(
        [this, log, dropFirst, dropLast, separator](korvale::WorkProgress& progress, const BackgroundJob::Send&) {
            const std::optional<korvale::TFrameRateResult> result =
                korvale::AnalyzeFrameRates(*log, dropFirst, dropLast, separator, &progress);
            return [this, result] { ShowClassic(result); };
        },
        endings);
}

void TForm1::ReadSensorsIfShown() {
    const korvale::LogText* log = sessionPages_->LogLackingSensors();
    if (PageControl1->currentWidget() != sensorsPage || log == nullptr || work->Running()) return;
    work->Start([this, log, options = sessionPages_->AnalysedOptions()](korvale::WorkProgress& progress,
                                                                        const BackgroundJob::Send&) {
        auto sensors = std::make_shared<korvale::SensorAnalysis>(
            korvale::AnalyzeWithSensors(*log, options, nullptr, &progress).sensors);
        return [this, sensors, version = log->Version()] { sessionPages_->ShowSensors(std::move(*sensors), version); };
    });
}

void TForm1::ReadChosenLane() {
    const std::optional<LaneRequest> request = sessionPages_->ChosenLane();
    if (!request) return;
    // A new work would cancel the one running, which may be the Analyze
    // whose results the lane belongs to.
    if (work->Running()) {
        laneChosenMeanwhile_ = true;
        return;
    }
    work->Start([this, request = *request](korvale::WorkProgress& progress, const BackgroundJob::Send&) {
        auto sensor = std::make_shared<std::optional<SensorRows>>(ReadLane(request, &progress));
        return
            [this, sensor, version = request.log->Version()] { sessionPages_->ShowLane(std::move(*sensor), version); };
    });
}

void TForm1::ShowClassic(const std::optional<korvale::TFrameRateResult>& result) {
    sessionPages_->ClassicAnalyzed();
    sensorsPage->ClassicAnalyzed();
    if (!result) return;
    Edit1->setText(QString::fromLocal8Bit(result->MinimumText));
    Edit2->setText(QString::fromLocal8Bit(result->AverageText));
    Edit3->setText(QString::fromLocal8Bit(result->MaximumText));
}

std::pair<std::int32_t, std::int32_t> TForm1::Drops() {
    std::int32_t dropFirst = CountFromField(dropFirstEdit);
    std::int32_t dropLast = CountFromField(dropLastEdit);
    return {NotNegative(dropFirst, dropFirstEdit), NotNegative(dropLast, dropLastEdit)};
}

korvale::SessionOptions TForm1::AnalysisOptions() {
    const auto [dropFirst, dropLast] = Drops();
    return sessionPages_->Lists().ChosenOptions(dropFirst, dropLast);
}

void TForm1::saveImageButtonClick(QObject* /*Sender*/) {
    // Offered beside the log, named after it.
    const QFileInfo log(OpenDialog1.FileName);
    const QString preset = OpenDialog1.FileName.isEmpty()
                               ? QStringLiteral("graph.png")
                               : log.absoluteDir().filePath(log.completeBaseName() + QStringLiteral(".png"));
    const std::optional<QString> path = shell_.ChooseImageFile(Form1, preset);
    if (!path) return;
    QStringList title{shownFile_.isEmpty() ? KorvaleApplication::Title() : QFileInfo(shownFile_).fileName()};
    if (const QString shown = sessionPages_->GraphTitle(); !shown.isEmpty()) title << shown;
    graph::SaveGraphImage(*graphView, *path, title.join(QStringLiteral(" · ")));
}

void TForm1::Label1Click(QObject* /*Sender*/) { shell_.OpenAddress(Address(links::kMail.address)); }

void TForm1::Label11Click(QObject* /*Sender*/) { shell_.OpenAddress(Address(links::kFacebook.address)); }

void TForm1::Label12Click(QObject* /*Sender*/) { shell_.OpenAddress(Address(links::kVkontakte.address)); }

void TForm1::Image1Click(QObject* /*Sender*/) { shell_.OpenAddress(Address(links::kPublisherSite)); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) move(CentredTopLeft(frameGeometry().size(), screen->geometry()));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return;
    event->acceptProposedAction();
    // An error box within the drop would hold the dragging program waiting.
    QMetaObject::invokeMethod(
        this,
        [this, url = urls.constFirst()] {
            RunReportingFailures(shell_, KorvaleApplication::Title(), [&] { OpenDroppedFile(url); });
        },
        Qt::QueuedConnection);
}

// The logo keeps to the top-right corner, whatever its picture's size.
void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Image1->move(width() - Image1->width(), 0);
}
