#pragma once
// The bytes of a capture, chunk after chunk, from the start as often as asked:
// a file as it is read, or a text in memory.

#include <string_view>

namespace korvale {

class ChunkSource {
public:
    virtual ~ChunkSource() = default;
    // The next chunk, valid until the next call; empty at the end.
    virtual std::string_view Next() = 0;
    // The next chunk is the first again.
    virtual void Rewind() = 0;
};

}  // namespace korvale
