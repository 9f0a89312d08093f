/*
 * Flattens a capture's analysis into text, with overloads that build on each other: single figures
 * feed the frame figures, and those feed the runs and the pooled line of the whole analysis.
 * Numbers are written in hexadecimal floating point, so equal text means equal values and a
 * mismatch shows where two analyses part.
 */
#pragma once
// Everything a capture's analysis gives, as one text that two analyses can
// be held against, to the last bit of every figure.

#include <cstdio>
#include <optional>
#include <string>

#include "analysis/captures/capture_model.h"

namespace korvale::test {

// A missing figure becomes "-", which keeps it distinct from a figure of zero. A present one gives
// both its display text and its value, so a change in formatting alone shows up too.
inline std::string Describe(const std::optional<Figure>& figure) {
    if (!figure) return "-";
    char bits[64];
    // Hexadecimal output needs no decimal rounding, which could hide a difference in the last bit.
    std::snprintf(bits, sizeof bits, "%La", figure->value);
    return figure->text + "=" + bits;
}

inline std::string Describe(Extended value) {
    char bits[64];
    std::snprintf(bits, sizeof bits, "%La", value);
    return bits;
}

inline std::string Describe(const FrameFigures& f) {
    std::string text = std::to_string(f.frames) + "/" + std::to_string(f.framesWithoutValue) + " " +
                       Describe(f.durationSeconds) + " avg " + Describe(f.average) + " min " + Describe(f.minimum) +
                       " max " + Describe(f.maximum) + " med " + Describe(f.median) + " p1 " + Describe(f.p1.fps) +
                       " " + Describe(f.p1.ms) + " p01 " + Describe(f.p01.fps) + " lows " + Describe(f.low1) + " " +
                       Describe(f.low01) + " stutter " + std::to_string(f.stutterFrames);
    // Appended piece by piece: GCC 12 warns wrongly of overlap on "literal" + string.
    if (f.stutterTimeShare) text.append(" ").append(Describe(*f.stutterTimeShare));
    // Entries are written in the order they are stored, so a mere reordering also counts as a
    // difference.
    for (const FramesBelow& b : f.below)
        text.append(" below")
            .append(std::to_string(b.fpsMilli))
            .append(" ")
            .append(std::to_string(b.frames))
            .append(" ")
            .append(Describe(b.seconds));
    for (const FramePercentile& p : f.percentiles)
        text.append(" p").append(std::to_string(p.percentMilli)).append(Describe(p.fps));
    return text;
}

inline std::string Describe(const CaptureAnalysis& a) {
    std::string text = std::string(LayoutName(a.layout)) + " [" + a.frameTimeColumn + "]" +
                       (a.endsEarly ? " ends early" : "") + " default " +
                       (a.defaultRun ? std::to_string(*a.defaultRun) : "-") + "\n";
    // One line per run, with the pooled figures and each info item on lines of their own.
    for (const CaptureRun& run : a.runs)
        text += run.name + (run.compositor ? " (compositor)" : "") + " rows " + std::to_string(run.rows) + ": " +
                Describe(run.figures) + "\n";
    text += "pooled: " + Describe(a.pooled) + "\n";
    for (const NamedText& item : a.info) text += item.first + "=" + item.second + "\n";
    return text;
}

}  // namespace korvale::test
