#pragma once
// What the graph's pixel tests look for in a picture of it.

#include <QColor>
#include <QImage>
#include <algorithm>

// Pixels of `colour` in pixel column `x` between the rows y0 and y1.
inline int CountInColumn(const QImage& image, int x, const QColor& colour, int y0, int y1) {
    int count = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y) count += image.pixelColor(x, y) == colour;
    return count;
}
