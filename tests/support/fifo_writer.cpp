/*
 * Creates a named pipe and feeds it a text from a background thread, since opening a pipe for
 * writing blocks until a reader opens it.
 */
#include "tests/support/fifo_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace korvale::test {

FifoWriter::FifoWriter(const std::string& path, std::string text) : text_(std::move(text)) {
    made_ = mkfifo(path.c_str(), 0600) == 0;
    if (!made_) return;
    writer_ = std::thread([this, path] {
        // Should the reader stop early, the write fails instead of killing the run.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        size_t done = 0;
        // A write may take only part of the text, so the rest is offered again.
        while (done < text_.size()) {
            const ssize_t wrote = write(fd, text_.data() + done, text_.size() - done);
            if (wrote <= 0) break;
            done += static_cast<size_t>(wrote);
        }
        close(fd);
    });
}

FifoWriter::~FifoWriter() {
    // The thread uses text_, so it must end before the members are destroyed.
    if (writer_.joinable()) writer_.join();
}

}  // namespace korvale::test
