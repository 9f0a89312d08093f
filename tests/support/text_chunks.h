#pragma once
// A capture's text handed to the readers in pieces cut where a test says, as
// a file read arrives in chunks.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/captures/chunk_source.h"

namespace korvale::test {

class TextChunks : public ChunkSource {
public:
    // The pieces end at each of `cuts` (increasing, within the text) and at its end.
    explicit TextChunks(std::string text, std::vector<size_t> cuts = {}) : text_(std::move(text)) {
        size_t start = 0;
        for (const size_t cut : cuts) {
            if (cut > start) pieces_.push_back(std::string_view(text_).substr(start, cut - start));
            start = cut;
        }
        if (start < text_.size()) pieces_.push_back(std::string_view(text_).substr(start));
    }

    std::string_view Next() override { return next_ < pieces_.size() ? pieces_[next_++] : std::string_view(); }
    void Rewind() override { next_ = 0; }

private:
    std::string text_;
    std::vector<std::string_view> pieces_;
    size_t next_ = 0;
};

}  // namespace korvale::test
