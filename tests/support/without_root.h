#pragma once
// A piece of a test that needs to be refused what root may do, such as
// reading a file whose owner alone may read it.

#include <functional>
#include <optional>
#include <string>

namespace korvale::test {

// What a test says when it skips because RunWithoutRoot could not give up root.
inline constexpr const char* kCannotGiveUpRoot = "the tests run as root, which cannot become uid/gid 65534 here";

// Runs `body` without root and gives back its answer. A process that is not
// root runs it right here. As root, it runs in a forked child that has become
// uid/gid 65534, and the answer comes back through a pipe rather than the exit
// status, which valgrind or a sanitizer may replace. So `body` checks nothing
// itself (the child's failures would be lost) but describes what it saw.
// Gives nullopt when root cannot be given up; throws std::runtime_error when
// the child ends without an answer or `body` threw there.
std::optional<std::string> RunWithoutRoot(const std::function<std::string()>& body);

}  // namespace korvale::test
