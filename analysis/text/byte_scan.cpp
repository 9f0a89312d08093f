/*
 * Gathers the scan forms this processor can run and settles on one at first use.
 */
#include "analysis/text/byte_scan.h"

#include "analysis/text/byte_scan_forms.h"

namespace korvale {

std::vector<ByteScanForm> RunnableByteScanForms() {
    std::vector<ByteScanForm> forms = {{"plain", SkipOrdinaryBlocksPlain, FieldStartPlain}};
#if defined(__x86_64__)
    forms.push_back({"SSE2", SkipOrdinaryBlocksSse2, FieldStartSse2});
    if (HasAvx2()) forms.push_back({"AVX2", SkipOrdinaryBlocksAvx2, FieldStartAvx2});
#endif
    return forms;
}

// The forms are listed slowest first.
const ByteScanForm& FastestByteScanForm() {
    // A copy, as the temporary vector dies with this statement and a reference into it would
    // dangle.
    static const ByteScanForm fastest = RunnableByteScanForms().back();
    return fastest;
}

}  // namespace korvale
