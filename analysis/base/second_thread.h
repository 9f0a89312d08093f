#pragma once
// Whether this build can run work on a second thread. WebAssembly's cannot:
// a page opened from file:// may not share memory between workers. There the
// work meant for a second thread runs on the caller's, with the same results.

namespace korvale {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasSecondThread = false;
#else
inline constexpr bool kHasSecondThread = true;
#endif

}  // namespace korvale
