#pragma once
// Lines of a monitoring log for the tests, written as the recorder writes
// them: "NN, dd-mm-yyyy HH:MM:SS, " and then the fields, with CR LF.

#include <cstdio>
#include <string>
#include <vector>

namespace korvale::test {

inline constexpr const char* kStamp = "07-01-2026 15:00:00";

// The time stamp `second` seconds after kStamp, within its hour.
inline std::string StampAt(int second) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "07-01-2026 15:%02d:%02d", second / 60 % 60, second % 60);
    return stamp;
}

inline std::string Line(const std::string& type, const std::vector<std::string>& fields,
                        const std::string& stamp = kStamp) {
    std::string line = type + ", " + stamp + ", ";
    for (size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "," : "") + fields[i];
    return line + "\r\n";
}

// A field padded with blanks to 20 characters, as real logs pad them.
inline std::string Padded(const std::string& text) {
    return text.size() >= 20 ? text : text + std::string(20 - text.size(), ' ');
}

inline std::vector<std::string> PaddedAll(const std::vector<std::string>& fields) {
    std::vector<std::string> padded;
    for (const std::string& field : fields) padded.push_back(Padded(field));
    return padded;
}

inline std::string SessionStart() { return Line("00", {"Hardware monitoring log v1.6 "}); }
inline std::string Names(const std::vector<std::string>& names) { return Line("02", PaddedAll(names)); }

// One "03" line per unit, with the index from 0 and the v1.6 fields after it.
inline std::string Details(const std::vector<std::string>& units) {
    std::string lines;
    for (size_t i = 0; i < units.size(); ++i)
        lines += Line("03", PaddedAll({std::to_string(i), units[i], "0.000", "200.000", "10", "", "", ""}));
    return lines;
}

inline std::string Data(const std::vector<std::string>& values, const std::string& stamp = kStamp) {
    return Line("80", PaddedAll(values), stamp);
}

}  // namespace korvale::test
