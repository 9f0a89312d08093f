/*
 * Wraps a file line into display rows the first time it is asked for and then serves it from a map
 * keyed by line number. The map does not notice a change of text, font or width, so the owner must
 * call Reset after one.
 */
#include "app/log_view/line_layouts.h"

#include <QFontMetrics>
#include <QTextOption>
#include <algorithm>
#include <iterator>

#include "app/log_view/windows_1252.h"

void LineLayouts::Reset(const QFont& font, int width) {
    layouts_.clear();
    font_ = font;
    width_ = std::max(width, 1);
    lineHeight_ = std::max(QFontMetrics(font_).lineSpacing(), 1);
}

const QTextLayout& LineLayouts::At(const korvale::LogText& log, int line) {
    // The map holds pointers, so a returned layout stays put while others are added; Reset and
    // KeepOnly can end it.
    auto& slot = layouts_[line];
    if (slot) return *slot;
    const std::string_view bytes = log.FullLine(line);
    // Windows-1252 has one byte per character, so the limit in bytes is also one in characters.
    QString text = DecodeWindows1252(bytes.substr(0, kDisplayLimit));
    if (bytes.size() > static_cast<size_t>(kDisplayLimit)) text += QChar(0x2026);
    slot = std::make_unique<QTextLayout>(text, font_);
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
