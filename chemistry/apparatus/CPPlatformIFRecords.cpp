// The iron stand's block in every stream form, and its property sheet.

#include "chemistry/apparatus/CPPlatformIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chemistry/apparatus/CPFramedIF.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/Exception.h"
#include "platform/ui/PropertySheet.h"

namespace cp_platform_records {

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsRodPage = 1351;
constexpr UINT kIdsBasePage = 1352;
// The offsets are a fixed record layout: flags at byte 0, pad flags from byte 1, then four 4-byte
// coordinates filling 4 to 19, the rectangle padding from 20, an 8-byte double at 24 and two
// 4-byte lengths at 32 and 36. WriteBlock and ReadBlock share them, so moving one changes what
// existing streams mean.
constexpr size_t kRectAt = 4;
constexpr size_t kPadRectAt = 20;
constexpr size_t kPositionAt = 24;
constexpr size_t kRodHeightAt = 32;
constexpr size_t kHalfWidthAt = 36;

} // namespace cp_platform_records

void CCPPlatformIF::WriteBlock(CEasyFile* pFile) const
{
    using namespace cp_platform_records;
    // Zeroing the buffer first means that any byte no field covers is written as zero instead of
    // stack contents.
    BYTE block[kBlockSize] = {};
    block[0] = m_byApparatusFlags;
    // The pad flags start at byte 1 and the rectangle at byte 4, so this array may hold at most
    // three bytes before the two overlap.
    memcpy(block + 1, m_arrPadFlags.data(), m_arrPadFlags.size());
    const LONG rect[4] = {m_rcBase.left, m_rcBase.top, m_rcBase.right, m_rcBase.bottom};
    memcpy(block + kRectAt, rect, sizeof(rect));
    memcpy(block + kPadRectAt, m_arrPadRect.data(), m_arrPadRect.size());
    memcpy(block + kPositionAt, &m_dRodPosition, sizeof(m_dRodPosition));
    memcpy(block + kRodHeightAt, &m_nRodHeight, sizeof(m_nRodHeight));
    memcpy(block + kHalfWidthAt, &m_nRodHalfWidth, sizeof(m_nRodHalfWidth));
    pFile->Write(block, kBlockSize);
    pFile->WriteLineStyle(&m_outlineStyle);
    pFile->WriteFillStyle(&m_baseFill);
    pFile->WriteFillStyle(&m_rodFill);
}

// Everything is read into copies first: a short block leaves the stand as it was. Values of a
// damaged block are held within the reach of the document.
void CCPPlatformIF::ReadBlock(CEasyFile* pFile)
{
    using namespace cp_platform_records;
    BYTE block[kBlockSize] = {};
    LineAttr outline;
    SFillStyle baseFill;
    SFillStyle rodFill;
    // The checks run left to right and stop at the first failure, so this order is the read order
    // and must match the order of writes in WriteBlock. No member has been assigned yet when the
    // exception leaves.
    if (pFile->Read(block, kBlockSize) != kBlockSize || pFile->ReadLineStyle(&outline) != sizeof(LineAttr) ||
        pFile->ReadFillStyle(&baseFill) != sizeof(SFillStyle) || pFile->ReadFillStyle(&rodFill) != sizeof(SFillStyle))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_byApparatusFlags = block[0];
    memcpy(m_arrPadFlags.data(), block + 1, m_arrPadFlags.size());
    LONG rect[4] = {};
    memcpy(rect, block + kRectAt, sizeof(rect));
    m_rcBase = RECT{PgClampCoordinate(rect[0]), PgClampCoordinate(rect[1]), PgClampCoordinate(rect[2]), PgClampCoordinate(rect[3])};
    memcpy(m_arrPadRect.data(), block + kPadRectAt, m_arrPadRect.size());
    double dPosition = 0.0;
    memcpy(&dPosition, block + kPositionAt, sizeof(dPosition));
    // The finite test has to come before the clamp, because std::clamp hands a NaN back unchanged.
    // A stored 5.0 becomes 2.0, while a NaN or an infinity becomes 0.2.
    m_dRodPosition = std::isfinite(dPosition) ? std::clamp(dPosition, -1.0, 2.0) : 0.2;
    LONG nHeight = 0;
    LONG nHalfWidth = 0;
    memcpy(&nHeight, block + kRodHeightAt, sizeof(nHeight));
    memcpy(&nHalfWidth, block + kHalfWidthAt, sizeof(nHalfWidth));
    m_nRodHeight = PgClampCoordinate(nHeight);
    m_nRodHalfWidth = PgClampCoordinate(nHalfWidth);
    m_outlineStyle = outline;
    m_baseFill = baseFill;
    m_rodFill = rodFill;
}

// The base part precedes the block, as in SaveToStream. A short block is reported by the exception
// from ReadBlock, not by the return value.
BOOL CCPPlatformIF::LoadFromStream(CEasyFile* pFile)
{
    CGPIFBase::LoadFromStream(pFile);
    ReadBlock(pFile);
    return TRUE;
}

BOOL CCPPlatformIF::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteBlock(pFile);
    return TRUE;
}

// Copying differs from saving only in the base part; the block is the same, so LoadForPaste can
// use the same ReadBlock.
void CCPPlatformIF::SaveForCopy(CEasyFile* pFile)
{
    CGPIFBase::SaveForCopy(pFile);
    WriteBlock(pFile);
}

void CCPPlatformIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    ReadBlock(pFile);
}

// The undo journal keeps the block for a delete and a change, the redo stream for an insert
// and a change.
static BOOL StandJournalsBlock(int nRecordKind, BOOL bRedo)
{
    // With bRedo FALSE a deleted record passes and an inserted one does not; with bRedo TRUE it is
    // the other way round. Saving and restoring both ask this function, which keeps the journal's
    // reads in step with its writes.
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

void CCPPlatformIF::SaveBlockJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile != nullptr && StandJournalsBlock(nRecordKind, bRedo))
        WriteBlock(pFile);
}

// A record kind that stored no block must return before ReadBlock, otherwise the read would
// consume bytes belonging to the next record.
void CCPPlatformIF::RestoreBlockJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !StandJournalsBlock(nRecordKind, bRedo))
        return;
    ReadBlock(pFile);
    // The block has just replaced the geometry, so the hit region is brought up to date after it
    // and not before.
    UpdateHitRegionFromOutline(nullptr);
}

void CCPPlatformIF::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    SaveBlockJournal(nRecordKind, FALSE);
}

void CCPPlatformIF::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    SaveBlockJournal(nRecordKind, TRUE);
}

void CCPPlatformIF::RestoreUndoState(int nRecordKind)
{
    CGPIFBase::RestoreUndoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, FALSE);
}

void CCPPlatformIF::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, TRUE);
}

// Outline, base and rod; no rotation page and no check page.
int CCPPlatformIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_platform_records;
    // The pages receive the addresses of the stand's own styles. Only closing the sheet with OK
    // yields 1.
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    CCPFramedIF::AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_baseFill, nullptr, kIdsBasePage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_rodFill, nullptr, kIdsRodPage);
    return sheet.DoModal() == IDOK ? 1 : 0;
}
