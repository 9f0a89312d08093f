#pragma once
// A named pipe that a thread writes a text into, for reading a file that
// grows past the size it had when opened: a pipe has size 0 then.

#include <string>
#include <thread>

namespace korvale::test {

class FifoWriter {
public:
    // Makes the pipe at `path` and starts writing `text` into it once a reader opens it.
    FifoWriter(const std::string& path, std::string text);
    // Waits for the writing to end.
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

    bool Made() const { return made_; }

private:
    std::string text_;
    bool made_ = false;
    std::thread writer_;
};

}  // namespace korvale::test
