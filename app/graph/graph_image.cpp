#include "app/graph/graph_image.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QWidget>

#include "analysis/base/errors.h"

namespace graph {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw korvale::Exception(("Cannot create file \"" + path + "\". " + reason).toStdString());
}

QImage WithTitle(const QImage& plot, const QWidget& graph, const QString& title) {
    const QFontMetrics metrics(graph.font());
    const int titleHeight = metrics.height() + 8;
    QImage image(plot.width(), plot.height() + titleHeight, QImage::Format_ARGB32);
    image.setDevicePixelRatio(plot.devicePixelRatio());
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, plot.width(), titleHeight), graph.palette().base());
    painter.setFont(graph.font());
    painter.setPen(graph.palette().color(QPalette::Text));
    painter.drawText(QRect(6, 0, plot.width() - 12, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideMiddle, plot.width() - 12));
    painter.drawImage(QPoint(0, titleHeight), plot);
    // The whole title, which the line may have had to shorten, as the PNG's own.
    image.setText(QStringLiteral("Title"), title);
    return image;
}

}  // namespace

void SaveGraphImage(QWidget& graph, const QString& path, const QString& title) {
    const QImage image = WithTitle(graph.grab().toImage(), graph, title);
    // Written beside the target and renamed over it at the end, so a failure
    // never leaves half a picture in place of a former file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        Fail(path, writer.errorString());
    }
    if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace graph
