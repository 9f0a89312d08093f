#include "app/graph/graph_image.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QWidget>

#include "analysis/base/errors.h"

namespace graph {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw korvale::Exception(("Cannot create file \"" + path + "\". " + reason).toStdString());
}

}  // namespace

void SaveGraphImage(QWidget& graph, const QString& path) {
    const QImage image = graph.grab().toImage();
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
