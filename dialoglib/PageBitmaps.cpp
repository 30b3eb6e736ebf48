// The pictures of the page dialogs, as bitmaps/make-bitmaps drew them.

#include <iterator>

#include "dialoglib/PageSetupStrings.h"
#include "platform/gdi/BitmapResource.h"

namespace page_bitmaps {
#include "dialoglib/bitmaps/PageBitmaps.inc"
} // namespace page_bitmaps

void AppendPageBitmaps(std::vector<BitmapResourceEntry>& arrEntries)
{
    using page_bitmaps::kPageBitmaps;
    arrEntries.insert(arrEntries.end(), std::begin(kPageBitmaps), std::end(kPageBitmaps));
}
