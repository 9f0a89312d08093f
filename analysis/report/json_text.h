#pragma once
// Values written as JSON.

#include <optional>
#include <string>

#include "analysis/numbers/extended.h"

namespace korvale::cli {

// A JSON string literal; bytes of 0x80 and above pass through as they are,
// since a log's name is whatever bytes the file system holds.
std::string JsonString(const std::string& text);

// A number as JSON writes it: always with ".", and with enough digits to give
// back the extended value.
std::string JsonNumber(Extended value);

// A double as the shortest decimal that reads back as the same double, with
// "."; null where it is not finite, which JSON cannot write.
std::string JsonDouble(double value);

// Writes "key":value pairs one after another.
class JsonObject {
public:
    JsonObject& Add(const std::string& key, const std::string& value);
    std::string Close() { return text_.append("}"); }
    // The text so far with `key` last, for a value written after it in
    // pieces, then "}": a long array need not be held whole.
    std::string OpenLast(const std::string& key) { return Add(key, "").text_; }

private:
    std::string text_ = "{";
};

// A figure as most JSON readers take it: the shortest decimal that reads back
// as the same double (40.8, not 40.7999999999999999993); beyond the doubles'
// range, the extended number.
std::string JsonDouble(Extended value);

}  // namespace korvale::cli
