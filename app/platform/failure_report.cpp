#include "app/platform/failure_report.h"

#include <QApplication>
#include <QStringDecoder>
#include <exception>

#include "analysis/base/error_text.h"
#include "app/log_view/windows_1252.h"

namespace {

// A message names a file path, which Linux writes in UTF-8, or quotes a log's
// text, which is Windows-1252 like the log view shows it: bytes that are not
// UTF-8 came from a log.
QString MessageText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

}  // namespace

void ReportFailure(Shell& shell, const QString& title, const std::string& message) {
    const QString text = MessageText(korvale::ErrorBoxText(message));
    shell.ShowError(QApplication::activeWindow(), title, text);
}

bool RunReportingFailures(Shell& shell, const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        ReportFailure(shell, title, failure.what());
    } catch (...) {
        ReportFailure(shell, title, "Unknown failure");
    }
    return false;
}
