// The copy of a clipboard fragment from another document: its paragraph records take this
// document's table indexes on the way, everything else is carried over as it is.

#include "text/TextObj.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ILongArray.h"
#include "framework/IObArray.h"
#include "framework/ITriLongOddList.h"
#include "framework/RLongArray.h"
#include "platform/base/Archive.h"
#include "text/ArchiveBlocks.h"
#include "text/TextEditObj.h"
#include "text/TextStorage.h"

namespace foreign_fragment {

constexpr UINT kCopyChunk = 4096;

// A run block: int32 start, int32 count and the runs.
template <class Runs>
void CopyRunBlock(CArchive& src, CArchive& dst)
{
    LONG nStart = 0;
    LONG nCount = 0;
    src >> nStart >> nCount;
    Runs runs;
    runs.Load(src);
    dst << nStart << nCount;
    runs.Save(dst);
}

void CopyChars(CArchive& src, CArchive& dst, BOOL bUnicode)
{
    std::u16string units;
    text_storage::ReadUnits(src, bUnicode, &units);
    dst << static_cast<LONG>(units.size());
    if (!units.empty())
        dst.Write(units.data(), static_cast<UINT>(units.size() * sizeof(char16_t)));
}

// The records are read in the source's context, which gives them this document's indexes.
void CopyParagraphs(CArchive& src, CArchive& dst, CDocTables* pSource)
{
    LONG nStart = 0;
    src >> nStart;
    CIObArray records;
    try {
        records.Load(src, pSource);
    } catch (...) {
        records.DeleteObjects();
        throw;
    }
    dst << nStart;
    const BOOL bSaved = records.Save(dst);
    records.DeleteObjects();
    if (!bSaved)
        text_storage::ThrowDamage();
}

void CopyRest(CArchive& src, CArchive& dst)
{
    std::vector<BYTE> buffer(kCopyChunk);
    for (ULONGLONG nLeft = GetArchiveBytesLeft(src); nLeft > 0;) {
        const UINT nChunk = static_cast<UINT>(std::min<ULONGLONG>(nLeft, kCopyChunk));
        ReadArchiveExact(src, buffer.data(), nChunk);
        dst.Write(buffer.data(), nChunk);
        nLeft -= nChunk;
    }
}

} // namespace foreign_fragment

LONG CTextObj::CopyForeignFragment(CArchive& src, CArchive& dst, CDocTables* pSource)
{
    using namespace foreign_fragment;
    LONG nInserted = 0;
    LONG nStart = 0;
    src >> nInserted >> nStart;
    DWORD dwParts = 0;
    src >> dwParts;
    // The characters are written back as UTF-16 whatever their stored form.
    dst << (dwParts | kFragUnicode);
    if (dwParts & kFragFlags) {
        LONG nFlags = 0;
        src >> nFlags;
        dst << nFlags;
    }
    if (dwParts & kFragChars)
        CopyChars(src, dst, (dwParts & kFragUnicode) != 0);
    if (dwParts & kFragFonts) {
        CopyRunBlock<CILongArray>(src, dst);
        LONG nSeparator = 0;
        src >> nSeparator;
        dst << nSeparator;
        CopyRunBlock<CILongArray>(src, dst);
        CopyRunBlock<CILongArray>(src, dst);
    }
    if (dwParts & kFragColors)
        CopyRunBlock<CILongArray>(src, dst);
    if (dwParts & kFragSpacing)
        CopyRunBlock<CRLongArray>(src, dst);
    if (dwParts & kFragTriples) {
        LONG nPosition = 0;
        src >> nPosition;
        CITriLongArray entries;
        entries.Load(src);
        dst << nPosition;
        entries.Save(dst);
    }
    if (dwParts & kFragParagraphs)
        CopyParagraphs(src, dst, pSource);
    // The legacy groups and the embedded objects, read later in the source's context.
    CopyRest(src, dst);
    return nInserted;
}
