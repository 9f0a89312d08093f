/*
 * Decides by the name alone: codeset and modifier are cut off, the language is looked up first,
 * and only then language and country together.
 */
#include "analysis/numbers/locale_name_separator.h"

#include <algorithm>
#include <array>
#include <string>

namespace korvale {
namespace {

// The languages whose every Linux locale writes a decimal comma, sorted.
constexpr std::array<std::string_view, 79> kCommaLanguages = {
    "ab",  "agr", "an",  "ast", "ayc", "be", "bg", "br",  "bs", "ca",  "ce",  "crh", "cs", "csb", "cv",  "da",
    "dsb", "el",  "et",  "eu",  "ff",  "fi", "fo", "fur", "fy", "gl",  "hr",  "hsb", "ht", "hu",  "ia",  "id",
    "is",  "ka",  "kab", "kk",  "kl",  "ku", "ky", "lb",  "li", "lij", "ln",  "lt",  "lv", "mg",  "mhr", "mk",
    "mn",  "nb",  "nds", "nl",  "nn",  "oc", "os", "pap", "pl", "pt",  "quz", "ro",  "ru", "rw",  "sah", "sc",
    "se",  "sgs", "sk",  "sl",  "sq",  "sr", "sv", "szl", "tg", "tr",  "tt",  "uk",  "vi", "wa",  "wo"};

// Languages whose locales differ by country: the countries with a decimal
// comma, sorted.
constexpr std::array<std::string_view, 24> kCommaCountries = {
    "az_AZ", "de_AT", "de_BE", "de_DE", "de_IT", "de_LU", "en_DK", "es_AR", "es_BO", "es_CL", "es_CO", "es_CR",
    "es_CU", "es_EC", "es_ES", "es_PE", "es_PY", "es_UY", "es_VE", "fr_BE", "fr_CA", "fr_FR", "fr_LU", "it_IT"};

// A binary search, so both tables must stay sorted by byte value; an entry out of place may not be
// found.
bool Holds(const auto& sorted, std::string_view key) { return std::binary_search(sorted.begin(), sorted.end(), key); }

}  // namespace

char DecimalSeparatorOfLocaleName(std::string_view name) {
    // language[_COUNTRY][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    // Without a mark the whole name is the language. "de-DE.UTF-8" is cut to "de-DE"; "de" is not
    // in the first table, so "de_DE" is looked up in the second and gives ",". A bare "de" gives
    // ".".
    const size_t mark = name.find_first_of("_-");
    const std::string_view language = name.substr(0, mark);
    if (Holds(kCommaLanguages, language)) return ',';
    if (mark == std::string_view::npos) return '.';
    std::string key(name);
    key[mark] = '_';
    return Holds(kCommaCountries, key) ? ',' : '.';
}

}  // namespace korvale
