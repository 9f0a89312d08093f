#pragma once
// How korvale-cli writes the result of one log.

#include <cstdio>
#include <string>

#include "analysis/classic/frame_rate.h"

namespace korvale::cli {

void PrintText(std::FILE* out, const TFrameRateResult& result);
void PrintJson(std::FILE* out, const std::string& file, const TFrameRateResult& result);

}  // namespace korvale::cli
