#include "line_layouts.h"

#include <QFontMetrics>
#include <QTextOption>
#include <algorithm>
#include <iterator>

#include "windows_1252.h"

void LineLayouts::Reset(const QFont& font, int width) {
    layouts_.clear();
    font_ = font;
    width_ = std::max(width, 1);
    lineHeight_ = std::max(QFontMetrics(font_).lineSpacing(), 1);
}

const QTextLayout& LineLayouts::At(const korvale::LogText& log, int line) {
    auto& slot = layouts_[line];
    if (slot) return *slot;
    slot = std::make_unique<QTextLayout>(DecodeWindows1252(log.FullLine(line)), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    slot->setTextOption(option);
    slot->setCacheEnabled(true);
    slot->beginLayout();
    // One grid for all rows, so that a row's place never depends on its glyphs.
    for (int row = 0;; ++row) {
        QTextLine textLine = slot->createLine();
        if (!textLine.isValid()) break;
        textLine.setLineWidth(width_);
        textLine.setPosition(QPointF(0, row * lineHeight_));
    }
    slot->endLayout();
    return *slot;
}

void LineLayouts::KeepOnly(int first, int last) {
    std::erase_if(layouts_, [first, last](const auto& entry) { return entry.first < first || entry.first > last; });
}
