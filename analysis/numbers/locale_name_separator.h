#pragma once
// The decimal separator that a locale name such as "de_DE.UTF-8" stands for,
// where no system's locale data can be asked (WebAssembly): "," for the
// languages and countries whose Linux locales write one, "." for the rest,
// "C", "POSIX" and names not known. A "-" may stand for the "_"
// ("de-DE", as browsers write it).

#include <string_view>

namespace korvale {

char DecimalSeparatorOfLocaleName(std::string_view name);

}  // namespace korvale
