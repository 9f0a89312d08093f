// What every system shares of opening logs; the rest is in posix/ and windows/.

#include "analysis/files/log_file.h"

#include <cstring>

#include "analysis/base/error_text.h"
#include "analysis/base/errors.h"

namespace korvale {

void ThrowOpenError(const std::string& shownName, const std::string& reason) {
    throw EFOpenError("Cannot open file \"" + shownName + "\". " + reason);
}

void ThrowReadError(const std::string& shownName, const std::string& reason) {
    throw EReadError("Cannot read file \"" + shownName + "\". " + reason);
}

std::string ErrorDescription(int error) { return TrimErrorDescription(std::strerror(error)); }

}  // namespace korvale
