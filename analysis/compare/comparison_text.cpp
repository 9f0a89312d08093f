#include "analysis/compare/comparison_text.h"

#include "analysis/numbers/figure_text.h"

namespace korvale {

std::string PercentText(const std::optional<double>& fraction, char separator) {
    return fraction ? PercentFixedText(*fraction * 100, separator) : std::string();
}

std::string PercentIntervalText(const Versus& versus, char separator) {
    if (!versus.percentInterval) return "";
    // Appended in place: GCC 12 warns of an overlap, wrongly, for a chain of "+".
    std::string text = "[";
    return text.append(SignedPercentText(versus.percentInterval->low, separator))
        .append(", ")
        .append(SignedPercentText(versus.percentInterval->high, separator))
        .append("]");
}

}  // namespace korvale
