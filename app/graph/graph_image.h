#pragma once
// Writes the graph as the user sees it into a PNG file, with a title line
// above it, so that the picture stands on its own where it is posted.

#include <QString>

class QWidget;

namespace graph {

// Throws korvale::Exception naming the file and the reason where it cannot be
// written; a file that was there before is then left as it was.
void SaveGraphImage(QWidget& graph, const QString& path, const QString& title);

}  // namespace graph
