/*
 * Adds the underline and over-mark strips to the caller's bitmap table under the library's ids,
 * building each entry from the address and size of the program's bytes and skipping a picture
 * without bytes.
 */
#include "dialoglib/TextFormatBitmaps.h"

#include <utility>

#include "platform/gdi/BitmapResource.h"
#include "textdialogs/FormatDialogBitmaps.h"
#include "textdialogs/FormatDialogIds.h"

void AppendTextFormatBitmaps(std::vector<BitmapResourceEntry>& arrEntries)
{
    const std::pair<UINT, UINT> kStrips[] = {{kOrvaneUnderlineKinds, IDB_UNDERLINE_KINDS}, {kOrvaneOverMarks, IDB_OVER_MARKS}};
    for (const auto& [nOwnId, nProgramId] : kStrips) {
        const std::vector<BYTE>& bytes = FormatDialogBitmapBytes(nProgramId);
        if (!bytes.empty())
            arrEntries.push_back({nOwnId, bytes.data(), bytes.size()});
    }
}
