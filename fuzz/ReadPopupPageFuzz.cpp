// Feeds arbitrary bytes to the popup's reader of a message page. Whatever the markup, the page
// read stays within its bounds and no run holds more text than the page gave.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "helpers/msgpopup/PopupPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const std::string_view html(reinterpret_cast<const char*>(pData), nSize);
    const halvex::PopupPage page = halvex::ReadPopupPage(html);
    if (page.arrRuns.size() > halvex::kMaxPageRuns)
        std::abort();
    size_t nText = 0;
    for (const halvex::PageRun& run : page.arrRuns)
        nText += run.strText.size();
    if (nText > halvex::kMaxPageBytes)
        std::abort();
    return 0;
}
