#pragma once
// Places in the log text as the view counts them.

#include <compare>

// A place between two characters: a file line and a byte column in it.
struct TextPosition {
    int line = 0;
    int column = 0;
    auto operator<=>(const TextPosition&) const = default;
};

// The first display line shown: a file line and which of its wrapped display
// lines is at the top.
struct ScrollPosition {
    int line = 0;
    int subLine = 0;
    auto operator<=>(const ScrollPosition&) const = default;
};
