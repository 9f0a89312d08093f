#pragma once
// The failures the analysis raises. Each carries the message a user reads.

#include <stdexcept>
#include <string>

namespace korvale {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number of the kind asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that was opened but could not be read to its end.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// An operation the object cannot carry out, such as a text beyond the log's capacity.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A floating-point result beyond the largest extended number.
class EOverflow : public Exception {
public:
    using Exception::Exception;
};

// A file in no format Korvale reads.
class EUnknownFormat : public Exception {
public:
    using Exception::Exception;
};

// A column asked for by its name that the file does not have.
class EUnknownColumn : public Exception {
public:
    using Exception::Exception;
};

}  // namespace korvale
