#pragma once
// The wrapped layouts of the file lines in view, made on demand and kept only
// near the screen, so that no work is ever done over the whole log.

#include <QFont>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "analysis/text/log_text.h"

class LineLayouts {
public:
    // A line is shown up to this many characters and then an ellipsis: laying
    // out a megabyte-long line (a file without line breaks) would take seconds.
    static constexpr int kDisplayLimit = 65536;

    // Forgets every layout; later ones use this font and wrap at this width.
    void Reset(const QFont& font, int width);

    // File line `line` of `log`, laid out in display lines one LineHeight() apart.
    const QTextLayout& At(const korvale::LogText& log, int line);
    // The number of display lines of file line `line`, at least 1.
    int DisplayLines(const korvale::LogText& log, int line) { return std::max(At(log, line).lineCount(), 1); }

    // Drops the layouts of the lines outside first..last.
    void KeepOnly(int first, int last);

    int LineHeight() const { return lineHeight_; }
    int Width() const { return width_; }

private:
    QFont font_;
    int width_ = 1;
    int lineHeight_ = 1;
    std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts_;
};
