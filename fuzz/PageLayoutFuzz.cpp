// Feeds arbitrary pairs of page layout records to the routines that keep them consistent: the
// first 460 bytes are the record before an edit, the next 460 the record after it (missing
// bytes are 0), and the bytes after them a column to edit and a value typed into it.
// Normalising must end the columns within the text width and keep the reserved words;
// adapting and spreading must neither overflow nor write outside the record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialoglib/ColumnLayout.h"
#include "dialoglib/PageLayout.h"

namespace page_layout_fuzz {

void ExpectNormalised(const PAGE_LAYOUT& original, const PAGE_LAYOUT& p)
{
    if (p.width < kPageLayoutMinPaper || p.height < kPageLayoutMinPaper || p.columnCount < 1 ||
        p.columnCount > kPageLayoutMaxColumns)
        __builtin_trap();
    const long long w = PageTextWidth(p);
    if (w < kPageLayoutMinExtent || PageTextHeight(p) < kPageLayoutMinExtent)
        __builtin_trap();
    long long nEnd = 0;
    for (int i = 0; i < p.columnCount; ++i) {
        if (p.columnWidth[i] < 0 || (i + 1 < p.columnCount && p.columnSpacing[i] < 0))
            __builtin_trap();
        nEnd += p.columnWidth[i] + (i + 1 < p.columnCount ? p.columnSpacing[i] : 0);
    }
    if (nEnd > w || p.columnSpacing[p.columnCount - 1] != 0)
        __builtin_trap();
    if (std::memcmp(p.reserved1, original.reserved1, sizeof(p.reserved1)) != 0 ||
        std::memcmp(p.reserved2, original.reserved2, sizeof(p.reserved2)) != 0 || p.orientation != original.orientation)
        __builtin_trap();
}

} // namespace page_layout_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using namespace page_layout_fuzz;
    PAGE_LAYOUT records[2] = {};
    std::memcpy(records, pData, std::min(nSize, sizeof(records)));
    int arrEdit[2] = {};
    if (nSize > sizeof(records))
        std::memcpy(arrEdit, pData + sizeof(records), std::min(nSize - sizeof(records), sizeof(arrEdit)));

    for (const PAGE_LAYOUT& record : records) {
        PAGE_LAYOUT p = record;
        NormalizePageLayout(&p);
        ExpectNormalised(record, p);
        // A normalised record stays as it is.
        PAGE_LAYOUT again = p;
        NormalizePageLayout(&again);
        if (std::memcmp(&again, &p, sizeof(p)) != 0)
            __builtin_trap();
    }

    // Adapting the raw pair, and the pair as the dialogs hold it (both normalised).
    PAGE_LAYOUT edited = records[1];
    const int nRaw = ReconcilePageLayout(&edited, &records[0]);
    PAGE_LAYOUT before = records[0], after = records[1];
    NormalizePageLayout(&before);
    NormalizePageLayout(&after);
    const int nNormalised = ReconcilePageLayout(&after, &before);
    if ((nRaw & ~1) != 0 || (nNormalised & ~1) != 0)
        __builtin_trap();

    // The columns dialog's spreads on the normalised record.
    const int t = PageTextWidth(before);
    const int k = static_cast<int>(static_cast<unsigned>(arrEdit[0]) % kPageLayoutMaxColumns);
    PAGE_LAYOUT columns = before;
    if (SetColumnWidth(columns, k, arrEdit[1], t) < kPageLayoutMinExtent)
        __builtin_trap();
    SetColumnSpacing(columns, k, arrEdit[1], t);
    SplitColumnsEvenly(columns, arrEdit[0], t);
    ApplyUnevenPreset(columns, kColumnPresetLeft + (arrEdit[0] & 1), t);
    (void)LargestColumnCount(arrEdit[1]);
    return 0;
}
