// The text frame's records: the archive, stream and raw-state forms, which all hold the same
// fields in the same order.

#include "text/TextRectObj.h"

#include <cstring>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/TypeTable.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"

namespace text_rect_serialize {

constexpr UINT kTextRectCornerBytes = 32;
constexpr UINT kMarginBytes = 16;
constexpr UINT kLineBytes = 36;
constexpr UINT kFillBytes = 20;
// The parts add up to 32 + 16 + 36 + 20 = 104 bytes. A new field has to change both the sum and
// the pack and unpack pair.
static_assert(kTextRectCornerBytes + kMarginBytes + kLineBytes + kFillBytes == kTextFrameFieldBytes);
// Both structures are copied to and from records as raw bytes, so a change in their size would
// shift what follows and must stop the build.
static_assert(sizeof(LineAttr) == kLineBytes && sizeof(SFillStyle) == kFillBytes);

// 1 may load, 0 the file's record of the class is newer, -1 the class is unknown.
int CanLoadClassVersion(CDocumentSite* pDoc, WORD wTypeId)
{
    const TypeTableEntry* pEntry = FindTypeTableEntry(wTypeId);
    if (pEntry == nullptr)
        return -1;
    // Without a document or its data there is no file version to compare with, so a known class
    // may load.
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    if (pData == nullptr)
        return 1;
    DWORD dwStored = 0;
    DWORD dwStored2 = 0;
    const int nFound = pData->LookupFileClassVersion(wTypeId, &dwStored, &dwStored2);
    if (nFound < 0)
        return 1;
    // A lookup result of 0 counts as stored version 0, which no compatible version falls below.
    if (nFound == 0)
        dwStored2 = 0;
    // With a compatible version of 5, a stored 5 loads and a stored 6 gives 0. Callers accept only
    // 1, so 0 and -1 both refuse the record.
    return pEntry->dwCompatVersion >= dwStored2 ? 1 : 0;
}

} // namespace text_rect_serialize

using namespace text_rect_serialize;

// ---- the fields

UINT CTextRectObj::GetFrameFieldBytes() const
{
    // Gives 104 bytes with margins and 88 without.
    return StoresMargins() ? kTextFrameFieldBytes : kTextFrameFieldBytes - kMarginBytes;
}

// pOut needs room for the number of bytes GetFrameFieldBytes returns. With margins the line starts
// at offset 48 and the fill at 84; without them they start at 32 and 68.
void CTextRectObj::PackFrameFields(BYTE* pOut) const
{
    for (int i = 0; i < 4; ++i) {
        const LONG xy[2] = {m_arrCorners[i].x, m_arrCorners[i].y};
        std::memcpy(pOut + i * sizeof(xy), xy, sizeof(xy));
    }
    UINT nOffset = kTextRectCornerBytes;
    if (StoresMargins()) {
        std::memcpy(pOut + nOffset, m_arrMargins, kMarginBytes);
        nOffset += kMarginBytes;
    }
    std::memcpy(pOut + nOffset, &m_line, kLineBytes);
    std::memcpy(pOut + nOffset + kLineBytes, &m_fill, kFillBytes);
}

// This must mirror PackFrameFields offset for offset. StoresMargins has to answer as it did when
// the record was written, or the line and fill are taken from the wrong place; without stored
// margins m_arrMargins keeps its values.
void CTextRectObj::UnpackFrameFields(const BYTE* pIn)
{
    for (int i = 0; i < 4; ++i) {
        LONG xy[2] = {};
        std::memcpy(xy, pIn + i * sizeof(xy), sizeof(xy));
        m_arrCorners[i] = POINT{xy[0], xy[1]};
    }
    UINT nOffset = kTextRectCornerBytes;
    if (StoresMargins()) {
        std::memcpy(m_arrMargins, pIn + nOffset, kMarginBytes);
        nOffset += kMarginBytes;
    }
    std::memcpy(static_cast<void*>(&m_line), pIn + nOffset, kLineBytes);
    std::memcpy(static_cast<void*>(&m_fill), pIn + nOffset + kLineBytes, kFillBytes);
}

void CTextRectObj::WriteFrameFields(CArchive& ar) const
{
    // The buffer is sized for the longer form, but only the bytes that were packed are written.
    BYTE bytes[kTextFrameFieldBytes];
    PackFrameFields(bytes);
    ar.Write(bytes, GetFrameFieldBytes());
}

void CTextRectObj::WriteFrameFields(CEasyFile* pFile) const
{
    BYTE bytes[kTextFrameFieldBytes];
    PackFrameFields(bytes);
    pFile->Write(bytes, GetFrameFieldBytes());
}

BOOL CTextRectObj::ReadFrameFields(CArchive& ar)
{
    BYTE bytes[kTextFrameFieldBytes];
    // Unpacking waits for the full count, so a record that ends early changes none of the frame's
    // fields.
    if (ar.Read(bytes, GetFrameFieldBytes()) != GetFrameFieldBytes())
        return FALSE;
    UnpackFrameFields(bytes);
    return TRUE;
}

BOOL CTextRectObj::ReadFrameFields(CEasyFile* pFile)
{
    BYTE bytes[kTextFrameFieldBytes];
    if (pFile->Read(bytes, GetFrameFieldBytes()) != GetFrameFieldBytes())
        return FALSE;
    UnpackFrameFields(bytes);
    return TRUE;
}

// Drops the inner text, so that a failed load does not leave a half-read one in the frame, and
// returns FALSE for callers to pass straight on.
BOOL CTextRectObj::FailLoad()
{
    DestroyInnerText();
    return FALSE;
}

// ---- the archive form

BOOL CTextRectObj::Save(CArchive& ar)
{
    // The text is checked before anything is written, so a frame without one adds no bytes to the
    // archive.
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !CDrawableObj::Save(ar))
        return FALSE;
    WriteFrameFields(ar);
    return pText->Save(ar);
}

BOOL CTextRectObj::LoadFrameRecord(CArchive& ar)
{
    // The version is tested before the first byte is read, so a refused class leaves the archive
    // position unchanged.
    if (CanLoadClassVersion(GetDocument(), GetTypeId()) != 1)
        return FALSE;
    // Only the common record needs a backup, since ReadFrameFields changes nothing unless it
    // succeeds.
    BYTE backup[kDrawableRecordSize];
    PackRecord(backup);
    if (!CDrawableObj::Load(ar) || !ReadFrameFields(ar)) {
        // A record that stops short leaves the common record as it was.
        UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CTextRectObj::Load(CArchive& ar)
{
    return LoadArchive(ar, nullptr);
}

BOOL CTextRectObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadArchive(ar, pContext);
}

// Shared by Load and LoadWithContext; a null context selects the text's plain Load. Failure shows
// as FALSE or as the original exception, and the inner text is destroyed in both cases.
BOOL CTextRectObj::LoadArchive(CArchive& ar, void* pContext)
{
    try {
        if (!LoadFrameRecord(ar))
            return FailLoad();
        CTextEditObj* pText = GetInnerText();
        const BOOL bText = pText != nullptr && (pContext != nullptr ? pText->LoadWithContext(ar, pContext) : pText->Load(ar));
        if (!bText)
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        throw;
    }
    // Layout needs both the corners and the text, so it runs only after the whole record is in.
    Relayout(TRUE);
    return TRUE;
}

// ---- the stream form

BOOL CTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return FALSE;
    {
        // Only the common record goes through an archive. It is closed before the fields are
        // written directly to the file, otherwise its buffered bytes could land behind them.
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar.Close();
    }
    WriteFrameFields(pFile);
    return pText->SaveToStream(pFile);
}

BOOL CTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    try {
        if (CanLoadClassVersion(GetDocument(), GetTypeId()) != 1)
            return FailLoad();
        BYTE backup[kDrawableRecordSize];
        // Taken before the common record is overwritten, so that a short field block can put the
        // old one back.
        PackRecord(backup);
        {
            CPoolArchive ar(pFile->GetFile(), CArchive::load);
            if (!CDrawableObj::Load(ar))
                return FailLoad();
            // Gives the buffered bytes back, so the stream stands just behind the record.
            ar.Close();
        }
        if (!ReadFrameFields(pFile)) {
            UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
            return FailLoad();
        }
        // The text comes last and in its stream form, matching SaveToStream; a failure here
        // destroys it again.
        CTextEditObj* pText = GetInnerText();
        if (pText == nullptr || !pText->LoadFromStream(pFile))
            return FailLoad();
    } catch (CException*) {
        FailLoad();
        throw;
    }
    Relayout(TRUE);
    return TRUE;
}

// ---- the raw state

void CTextRectObj::WriteState(CEasyFile* pFile)
{
    // The base state leads, then the frame fields, then the text in its stream form, which is why
    // ReadState loads it with LoadFromStream.
    CDrawableObj::WriteState(pFile);
    WriteFrameFields(pFile);
    if (CTextEditObj* pText = GetInnerText())
        (void)pText->SaveToStream(pFile);
}

void CTextRectObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    // A short field block is turned into a null text, so both kinds of failure share the branch
    // below. It drops the text and throws, as this method cannot return a result.
    CTextEditObj* pText = ReadFrameFields(pFile) ? GetInnerText() : nullptr;
    if (pText == nullptr || !pText->LoadFromStream(pFile)) {
        FailLoad();
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    Relayout(TRUE);
}
