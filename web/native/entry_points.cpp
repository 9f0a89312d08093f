// What the page's worker calls: the analysis of a log that the worker has
// put into the file system, where emscripten's WORKERFS reads it slice by
// slice with FileReaderSync, so that a log of gigabytes is never held whole.

#include <emscripten.h>

#include <string>

#include "web/native/page_reply.h"

extern "C" {

// The reply of AnalyzeForPage, valid until the next call. `separator` is the
// page's decimal separator as a character code.
EMSCRIPTEN_KEEPALIVE const char* korvale_analyze(const char* path, const char* name, int dropFirst,
                                                 int dropFirstSeconds, int dropLast, int dropLastSeconds,
                                                 const char* column, const char* below, const char* percentiles,
                                                 int separator) {
    static std::string reply;
    korvale::web::PageOptions options;
    options.dropFirst = dropFirst;
    options.dropFirstSeconds = dropFirstSeconds != 0;
    options.dropLast = dropLast;
    options.dropLastSeconds = dropLastSeconds != 0;
    options.column = column;
    options.below = below;
    options.percentiles = percentiles;
    options.decimalSeparator = static_cast<char>(separator);
    reply = korvale::web::AnalyzeForPage(path, name, options);
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* korvale_version() { return KORVALE_VERSION; }
}
