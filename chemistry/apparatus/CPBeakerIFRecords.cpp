// The vessels' class block in every stream form, and their property sheet.

#include "chemistry/apparatus/CPBeakerIF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Exception.h"

namespace cp_beaker_records {

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsScalePage = 1326;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsLiquidPage = 1328;
constexpr UINT kIdsRotationPage = 1329;
constexpr UINT kIdsPartsPage = 1331;
// Serves twice in the sheet: as the caption of the stopper check box and as the title of the
// stopper's fill page.
constexpr UINT kIdsStopper = 1332;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsNeckWidth = 1447;
// The neck is held as a whole number of hundredths, so a stored 35 stands for 0.35 on the size
// page.
constexpr int kNeckScale = 100;
// The neck byte is signed: a wider neck is held at its largest value.
constexpr int kLargestNeck = 127;

CString Text(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

// Takes the stream's reader as a member pointer, so line, fill and border records share one length
// check. A reader that returns anything but the full size of the record ends the load with an
// end-of-file exception.
template <class Record>
void ReadRecord(CEasyFile* pFile, Record* pRecord, UINT (CRecordStream::*pfnRead)(Record*))
{
    if ((pFile->*pfnRead)(pRecord) != sizeof(Record))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Lists the kinds without a stopper; any other value falls to the default and gets the stopper
// pages.
BOOL HasStopperPages(VesselKind kind)
{
    switch (kind) {
    case VesselKind::Beaker:
    case VesselKind::MeasuringCylinder:
    case VesselKind::ConnectingTube:
    case VesselKind::Funnel:
    case VesselKind::LongNeckFunnel:
    case VesselKind::WaterTrough:
        return FALSE;
    default:
        return TRUE;
    }
}

// ShowProperties asks this twice, once to add the neck page and once to store its value, so a kind
// without the page never has its neck rewritten.
BOOL HasNeckPage(VesselKind kind)
{
    return kind == VesselKind::ConicalFlask || kind == VesselKind::RoundFlask || kind == VesselKind::FlatFlask ||
           kind == VesselKind::DistillingFlask;
}

} // namespace cp_beaker_records

// ---- The class block: the head raw, the records in file order, the flags word last.

void CCPBeakerIF::WriteBlock(CEasyFile* pFile) const
{
    // Four single bytes, then five 4-byte words from offset 4, take up 24 bytes, so
    // kVesselHeadSize must not be smaller. The zero fill gives any bytes beyond them a fixed
    // value.
    BYTE head[kVesselHeadSize] = {};
    head[0] = m_byVariant;
    head[1] = m_byApparatusFlags;
    head[2] = m_arrReserved[0];
    head[3] = m_arrReserved[1];
    const LONG words[5] = {m_frameRect.left, m_frameRect.top, m_frameRect.right, m_frameRect.bottom, m_nLevelPercent};
    memcpy(head + 4, words, sizeof(words));
    pFile->Write(head, kVesselHeadSize);
    // The order of these records is the format itself: ReadBlock reads them in the same sequence,
    // so a change here needs the same change there.
    pFile->WriteLineStyle(&m_outlineStyle);
    pFile->WriteLineStyle(&m_polishStyle);
    pFile->WriteFillStyle(&m_backgroundFill);
    pFile->WriteFillStyle(&m_liquidFill);
    pFile->WriteFillBorderStyle(&m_liquidBorder);
    pFile->WriteLineStyle(&m_plugLineStyle);
    pFile->WriteFillStyle(&m_plugFill);
    // The copy fixes the stored width at that of a LONG, which is what ReadBlock asks for,
    // whatever the member's own type.
    const LONG nFlags = m_nVesselFlags;
    pFile->Write(&nFlags, sizeof(nFlags));
}

// A short block throws before anything of the element changes: everything is read into copies
// first.
void CCPBeakerIF::ReadBlock(CEasyFile* pFile)
{
    using cp_beaker_records::ReadRecord;
    BYTE head[kVesselHeadSize] = {};
    if (pFile->Read(head, kVesselHeadSize) != kVesselHeadSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    LineAttr outline, polish, plugLine;
    SFillStyle background, liquid, plug;
    SFillBorder border;
    ReadRecord(pFile, &outline, &CRecordStream::ReadLineStyle);
    ReadRecord(pFile, &polish, &CRecordStream::ReadLineStyle);
    ReadRecord(pFile, &background, &CRecordStream::ReadFillStyle);
    ReadRecord(pFile, &liquid, &CRecordStream::ReadFillStyle);
    ReadRecord(pFile, &border, &CRecordStream::ReadFillBorderStyle);
    ReadRecord(pFile, &plugLine, &CRecordStream::ReadLineStyle);
    ReadRecord(pFile, &plug, &CRecordStream::ReadFillStyle);
    LONG nFlags = 0;
    if (pFile->Read(&nFlags, sizeof(nFlags)) != sizeof(nFlags))
        AfxThrowArchiveException(CArchiveException::endOfFile);

    // All reading is done by now, so a short block can no longer leave the element half changed.
    // The kind is taken as stored; BuildShape and HitTestOutline check it with IsKnownKind before
    // using it.
    m_byVariant = head[0];
    m_byApparatusFlags = head[1];
    m_arrReserved = {head[2], head[3]};
    LONG words[5] = {};
    memcpy(words, head + 4, sizeof(words));
    // The corners are not sorted: a right edge smaller than the left is how BuildShape recognises
    // a mirrored vessel, and a bottom above the top one turned over, for the kinds that allow it.
    m_frameRect = RECT{PgClampCoordinate(words[0]), PgClampCoordinate(words[1]), PgClampCoordinate(words[2]),
                       PgClampCoordinate(words[3])};
    // Taken as read; DrawVessel limits a copy to 0..100 when painting, so a stored 120 draws as
    // 100.
    m_nLevelPercent = words[4];
    SetSizeDefaults();
    m_outlineStyle = outline;
    m_polishStyle = polish;
    m_backgroundFill = background;
    m_liquidFill = liquid;
    m_liquidBorder = border;
    m_plugLineStyle = plugLine;
    m_plugFill = plug;
    m_nVesselFlags = nFlags;
    // Passes the loaded neck back through its setter, so the setter's rules apply to stream values
    // as well.
    SetNeckPercent(GetNeckPercent());
    // The handle points are not part of the block and have to be derived again from the loaded
    // frame.
    RecomputeHandles();
}

// The base part comes first, as SaveToStream wrote it. A short block leaves by exception, not by a
// FALSE result.
BOOL CCPBeakerIF::LoadFromStream(CEasyFile* pFile)
{
    CGPIFBase::LoadFromStream(pFile);
    ReadBlock(pFile);
    return TRUE;
}

BOOL CCPBeakerIF::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteBlock(pFile);
    return TRUE;
}

// Writes the same block as a file save does, so LoadForPaste can read it with ReadBlock.
void CCPBeakerIF::SaveForCopy(CEasyFile* pFile)
{
    CGPIFBase::SaveForCopy(pFile);
    WriteBlock(pFile);
}

void CCPBeakerIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    ReadBlock(pFile);
}

// Undo and redo share this path; without a journal for the record kind nothing is written.
void CCPBeakerIF::SaveBlockJournal(int nRecordKind, BOOL bRedo)
{
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        WriteBlock(pFile);
}

// Without a journal the block's fields stay as they are. With one, ReadBlock applies the same
// checks as for a file, so a short record throws before any field changes.
void CCPBeakerIF::RestoreBlockJournal(int nRecordKind, BOOL bRedo)
{
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        ReadBlock(pFile);
    SetNeckPercent(GetNeckPercent());
}

// The base state is saved before the block, and RestoreUndoState follows the same order.
void CCPBeakerIF::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    SaveBlockJournal(nRecordKind, FALSE);
}

void CCPBeakerIF::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    SaveBlockJournal(nRecordKind, TRUE);
}

void CCPBeakerIF::RestoreUndoState(int nRecordKind)
{
    CGPIFBase::RestoreUndoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, FALSE);
}

void CCPBeakerIF::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, TRUE);
}

// ---- The property sheet

namespace cp_beaker_records {

// The sheet's pages, alive as long as the sheet.
struct VesselSheetPages {
    CLineStylePage outlinePage, polishPage;
    CFillBrushPage backgroundPage, liquidPage, plugPage;
    CPageRotateDlg rotatePage;
    CPageCommonCheckDlg partsPage;
    CPageCommonEditDlg sizePage;
    CString captions[3];
    int* targets[3] = {};
    // Kept here because the size page is given its address, not just its contents.
    EDIT_ITEM neckItem;
};

} // namespace cp_beaker_records

// The style pages are attached to the members themselves, while angle, part flags and neck are
// edited in local copies that are applied only after OK. Returns 1 when the sheet was accepted and
// 0 otherwise.
int CCPBeakerIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_beaker_records;
    const auto kind = static_cast<VesselKind>(m_byVariant);
    CAttribSheetDlg sheet;
    // The sheet is handed the pages' addresses, so they must outlive DoModal.
    auto pPages = std::make_unique<VesselSheetPages>();
    VesselSheetPages& p = *pPages;
    p.outlinePage.Attach(&m_outlineStyle, nullptr, nullptr);
    sheet.AddPage(&p.outlinePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsOutlinePage, 0, 0u);
    p.polishPage.Attach(&m_polishStyle, nullptr, nullptr);
    // One style serves both purposes: for a measuring cylinder only the title changes, to that of
    // the scale.
    sheet.AddPage(&p.polishPage, kAttribPageLine, IDD_LINE_STYLE_PAGE,
                  kind == VesselKind::MeasuringCylinder ? kIdsScalePage : kIdsPolishPage, 0, 0u);
    p.backgroundPage.Attach(&m_backgroundFill, nullptr);
    sheet.AddPage(&p.backgroundPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsBackgroundPage, 0, 0u);
    p.liquidPage.Attach(&m_liquidFill, &m_liquidBorder);
    sheet.AddPage(&p.liquidPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsLiquidPage, 0, 0u);
    // In hundredths of a degree, 36000 to a full turn.
    int nAngle = GetRotation();
    p.rotatePage.Attach(&nAngle);
    sheet.AddPage(&p.rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    // The order stopper, polish, liquid must match the rebuilding of the flags after OK. For kinds
    // without the parts page the copies stay untouched, so these three flags come through
    // unchanged.
    int flagCopies[3] = {(m_byApparatusFlags & kVesselStopper) != 0 ? 1 : 0,
                         (m_byApparatusFlags & kVesselPolish) != 0 ? 1 : 0,
                         (m_byApparatusFlags & kVesselLiquid) != 0 ? 1 : 0};
    if (HasStopperPages(kind)) {
        // The page holds the liquid and 3-D items too, but shows only the first, the stopper.
        p.captions[0] = Text(kIdsStopper);
        p.captions[1] = Text(1322);
        p.captions[2] = Text(1323);
        for (int i = 0; i < 3; ++i)
            p.targets[i] = &flagCopies[i];
        p.partsPage.SetItems(p.captions, p.targets, 1);
        sheet.AddPage(&p.partsPage, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsPartsPage, 0, 0u);
        p.plugPage.Attach(&m_plugFill, nullptr);
        sheet.AddPage(&p.plugPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsStopper, 0, 0u);
    }
    int nNeck = GetNeckPercent();
    if (HasNeckPage(kind)) {
        p.neckItem.strCaption = Text(kIdsNeckWidth);
        p.neckItem.strFormat = u"%.2f ";
        p.neckItem.nDivisor = kNeckScale;
        p.neckItem.pValue = &nNeck;
        p.sizePage.SetItems(&p.neckItem, 1);
        sheet.AddPage(&p.sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    }
    if (sheet.DoModal() != IDOK)
        return 0;
    // RotateBy takes a difference, not a target: going from 9000 to 12000 turns the vessel by 3000
    // about its reference point.
    const int nTurn = CPageRotateDlg::NormaliseAngle(nAngle) - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    // The byte is built afresh from the three copies, so only these three bits can be set
    // afterwards.
    m_byApparatusFlags = static_cast<BYTE>((flagCopies[0] != 0 ? kVesselStopper : 0) |
                                           (flagCopies[1] != 0 ? kVesselPolish : 0) |
                                           (flagCopies[2] != 0 ? kVesselLiquid : 0));
    // The sign is dropped before the upper limit applies: -40 becomes 40, and 200 becomes 127.
    if (HasNeckPage(kind))
        SetNeckPercent(std::min(std::abs(nNeck), kLargestNeck));
    // Comes last, once the new angle, parts and neck are in place.
    RecomputeBoundRect();
    return 1;
}
