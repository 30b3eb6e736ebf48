// The lamp's block in every stream form, and its property sheet.

#include "chemistry/apparatus/CPLampIF.h"

#include <cmath>
#include <cstring>

#include "chemistry/apparatus/CPFramedIF.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/Exception.h"

namespace cp_lamp_records {

// Flags, seven reserved bytes, the kind, three reserved, the frame, four reserved, the level and
// the aspect ratio.
constexpr UINT kHeadSize = 48;
// Each offset follows from the field before it: the kind at 8 with its three reserved bytes gives
// 12, four 4-byte frame values reach 28, four reserved bytes reach 32, and two 8-byte doubles end
// at kHeadSize, 48. Moving one field shifts the rest and makes stored blocks unreadable.
constexpr UINT kVariantAt = 8;
constexpr UINT kFrameAt = 12;
constexpr UINT kReservedAfterFrameAt = 28;
constexpr UINT kLevelAt = 32;
constexpr UINT kAspectAt = 40;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsLiquidPage = 1328;
constexpr UINT kIdsWickPage = 1350;

// Decides whether a journal record carries the lamp's block. A change carries it both ways;
// otherwise undo needs it to bring back a deleted lamp and redo to bring back an inserted one.
// Saving and restoring both ask here, so a block is read exactly where one was written; two
// different tests would put the stream out of step.
BOOL JournalsBlock(int nRecordKind, BOOL bRedo)
{
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

// Calls the given read method and takes the record only when the returned count equals sizeof(T);
// a shorter count ends the load with an end-of-file exception.
template <class T>
void ReadRecord(CRecordStream* pFile, T* pOut, UINT (CRecordStream::*read)(T*))
{
    if ((pFile->*read)(pOut) != sizeof(T))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace cp_lamp_records

// Packs the plain fields into one 48-byte head and writes the style records after it. ReadBlock
// takes them in this same order, so a record added, removed or moved here must change there too.
void CCPLampIF::WriteBlock(CEasyFile* pFile) const
{
    using namespace cp_lamp_records;
    BYTE head[kHeadSize] = {};
    head[0] = m_byApparatusFlags;
    // The reserved bytes are kept as they were read, so loading and saving a lamp gives them back
    // unchanged.
    memcpy(head + 1, m_arrReservedAfterFlags.data(), m_arrReservedAfterFlags.size());
    head[kVariantAt] = m_byVariant;
    memcpy(head + kVariantAt + 1, m_arrReservedAfterVariant.data(), m_arrReservedAfterVariant.size());
    const LONG frame[4] = {m_frameRect.left, m_frameRect.top, m_frameRect.right, m_frameRect.bottom};
    memcpy(head + kFrameAt, frame, sizeof(frame));
    memcpy(head + kReservedAfterFrameAt, m_arrReservedAfterFrame.data(), m_arrReservedAfterFrame.size());
    memcpy(head + kLevelAt, &m_dLevelRatio, sizeof(double));
    memcpy(head + kAspectAt, &m_dAspectRatio, sizeof(double));
    pFile->Write(head, kHeadSize);
    pFile->WriteLineStyle(&m_outlineStyle);
    pFile->WriteLineStyle(&m_polishStyle);
    pFile->WriteLineStyle(&m_wickStyle);
    pFile->WriteFillStyle(&m_backgroundFill);
    pFile->WriteFillStyle(&m_liquidFill);
    pFile->WriteFillBorderStyle(&m_liquidBorder);
    pFile->WriteFillStyle(&m_wickFill);
}

// A short block throws before anything of the lamp changes: everything is read into copies.
void CCPLampIF::ReadBlock(CEasyFile* pFile)
{
    using namespace cp_lamp_records;
    BYTE head[kHeadSize] = {};
    if (pFile->Read(head, kHeadSize) != kHeadSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // In stream order: outline, polish, wick.
    LineAttr lines[3];
    for (LineAttr& line : lines)
        ReadRecord(pFile, &line, &CRecordStream::ReadLineStyle);
    SFillStyle background;
    SFillStyle liquid;
    SFillBorder border;
    SFillStyle wick;
    ReadRecord(pFile, &background, &CRecordStream::ReadFillStyle);
    ReadRecord(pFile, &liquid, &CRecordStream::ReadFillStyle);
    ReadRecord(pFile, &border, &CRecordStream::ReadFillBorderStyle);
    ReadRecord(pFile, &wick, &CRecordStream::ReadFillStyle);
    // The stream is finished with here and only memory copies follow. The read of a new record
    // belongs above this line, or a short block could leave the lamp half changed.
    m_byApparatusFlags = head[0];
    memcpy(m_arrReservedAfterFlags.data(), head + 1, m_arrReservedAfterFlags.size());
    m_byVariant = head[kVariantAt];
    memcpy(m_arrReservedAfterVariant.data(), head + kVariantAt + 1, m_arrReservedAfterVariant.size());
    LONG frame[4] = {};
    memcpy(frame, head + kFrameAt, sizeof(frame));
    // Coordinates from the stream pass through PgClampCoordinate before any geometry uses them, so
    // a stored value beyond its limits does not come back exactly.
    m_frameRect = RECT{PgClampCoordinate(frame[0]), PgClampCoordinate(frame[1]), PgClampCoordinate(frame[2]),
                       PgClampCoordinate(frame[3])};
    memcpy(m_arrReservedAfterFrame.data(), head + kReservedAfterFrameAt, m_arrReservedAfterFrame.size());
    memcpy(&m_dLevelRatio, head + kLevelAt, sizeof(double));
    memcpy(&m_dAspectRatio, head + kAspectAt, sizeof(double));
    m_outlineStyle = lines[0];
    m_polishStyle = lines[1];
    m_wickStyle = lines[2];
    m_backgroundFill = background;
    m_liquidFill = liquid;
    m_liquidBorder = border;
    m_wickFill = wick;
}

// The base class reads its part first, as SaveToStream writes it first; the lamp's block follows
// directly.
BOOL CCPLampIF::LoadFromStream(CEasyFile* pFile)
{
    CGPIFBase::LoadFromStream(pFile);
    ReadBlock(pFile);
    return TRUE;
}

BOOL CCPLampIF::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteBlock(pFile);
    return TRUE;
}

void CCPLampIF::SaveForCopy(CEasyFile* pFile)
{
    CGPIFBase::SaveForCopy(pFile);
    WriteBlock(pFile);
}

void CCPLampIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    ReadBlock(pFile);
}

// Writes the block after the base class's part of the journal record. Without a state file, or for
// a kind that JournalsBlock turns down, nothing is written.
void CCPLampIF::SaveBlockJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile != nullptr && cp_lamp_records::JournalsBlock(nRecordKind, bRedo))
        WriteBlock(pFile);
}

void CCPLampIF::RestoreBlockJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !cp_lamp_records::JournalsBlock(nRecordKind, bRedo))
        return;
    // The frame has just been replaced, so the hit region built from the old one must be made
    // anew.
    ReadBlock(pFile);
    (void)RebuildHitRegion(nullptr);
}

void CCPLampIF::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    SaveBlockJournal(nRecordKind, FALSE);
}

void CCPLampIF::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    SaveBlockJournal(nRecordKind, TRUE);
}

// Mirrors SaveUndoState: the base part comes off the journal before the block does.
void CCPLampIF::RestoreUndoState(int nRecordKind)
{
    CGPIFBase::RestoreUndoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, FALSE);
}

void CCPLampIF::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, TRUE);
}

// The check page of the two flag bits is not offered, so the flags keep their values.
int CCPLampIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_lamp_records;
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    CCPFramedIF::AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    CCPFramedIF::AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_liquidFill, &m_liquidBorder, kIdsLiquidPage);
    // Only the alcohol lamp offers its wick for editing. The wick records are still stored for the
    // other kinds, because WriteBlock does not look at the kind.
    if (m_byVariant == kAlcoholLamp) {
        CCPFramedIF::AddLinePage(sheet, pages, &m_wickStyle, kIdsWickPage);
        CCPFramedIF::AddFillPage(sheet, pages, &m_wickFill, nullptr, kIdsWickPage);
    }
    // Any end but OK returns 0 and leaves the bounds alone; OK recomputes them from the edited
    // lamp.
    if (sheet.DoModal() != IDOK)
        return 0;
    RecomputeBoundRect();
    return 1;
}
