// The gas generator's block in every stream form, and its property sheet.

#include "chemistry/apparatus/CPProducerIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/PgSheetItems.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Exception.h"
#include "platform/ui/PropertySheet.h"

namespace cp_producer_records {

// Offsets into the 48-byte block: four single bytes, a rectangle of 16, two integers of 4, four
// padding bytes and two doubles of 8. The last double starts at 40 and ends exactly at kBlockSize.
constexpr size_t kRectAt = 4;
constexpr size_t kRadiusAt = 20;
constexpr size_t kLengthAt = 24;
constexpr size_t kPadTubeAt = 28;
constexpr size_t kFunnelAt = 32;
constexpr size_t kBodyAt = 40;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsPolish = 1325;
constexpr UINT kIdsBackground = 1327;
constexpr UINT kIdsLiquid = 1328;
// Used twice, for the granules' fill page and for the caption of their check item.
constexpr UINT kIdsParticles = 1353;
constexpr UINT kIdsPlug = 1332;
constexpr UINT kIdsCustomParts = 1331;
constexpr UINT kIdsCustomSize = 1357;
constexpr UINT kIdsTube = 1354;
constexpr UINT kIdsDrainStopper = 1355;
constexpr UINT kIdsTubeRadius = 1356;
constexpr UINT kIdsPolishItem = 1322;
constexpr UINT kIdsLiquidItem = 1323;
// The page shows the first three of the five items the sheet prepares.
constexpr int kCheckItemsPrepared = 5;
constexpr int kCheckItemsOffered = 3;

// A level of a damaged record stays a number within its range.
double HeldLevel(double d, double dLeast, double dDefault)
{
    // The finite test has to come first, since clamp would hand a NaN straight back. For the body
    // level, 0.1 becomes 0.37, 1.4 becomes 1 and a NaN becomes 0.9.
    return std::isfinite(d) ? std::clamp(d, dLeast, 1.0) : dDefault;
}

CString ItemText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

} // namespace cp_producer_records

void CCPProducerIF::WriteBlock(CEasyFile* pFile) const
{
    using namespace cp_producer_records;
    // This one layout serves files, copies and the undo and redo journals. A change here needs the
    // same change in ReadBlock, or all of them stop matching.
    BYTE block[kBlockSize] = {};
    block[0] = m_byApparatusFlags;
    block[1] = m_byShowTube;
    block[2] = m_byShowParticles;
    // This byte and m_arrPadTube go back out as they were read, so loading and saving a generator
    // does not alter them.
    block[3] = m_byPadFlags;
    const LONG rect[4] = {m_rcFrame.left, m_rcFrame.top, m_rcFrame.right, m_rcFrame.bottom};
    memcpy(block + kRectAt, rect, sizeof(rect));
    memcpy(block + kRadiusAt, &m_nTubeRadius, sizeof(m_nTubeRadius));
    memcpy(block + kLengthAt, &m_nTubeLength, sizeof(m_nTubeLength));
    memcpy(block + kPadTubeAt, m_arrPadTube.data(), m_arrPadTube.size());
    memcpy(block + kFunnelAt, &m_dFunnelLevel, sizeof(m_dFunnelLevel));
    memcpy(block + kBodyAt, &m_dBodyLevel, sizeof(m_dBodyLevel));
    pFile->Write(block, kBlockSize);
    // The fills go in this order, not in the order the class declares them.
    pFile->WriteLineStyle(&m_outlineStyle);
    pFile->WriteLineStyle(&m_polishStyle);
    pFile->WriteFillStyle(&m_backgroundFill);
    pFile->WriteFillStyle(&m_particleFill);
    pFile->WriteFillStyle(&m_plugFill);
    pFile->WriteFillStyle(&m_liquidFill);
    pFile->WriteFillBorderStyle(&m_liquidBorder);
}

// Everything is read into copies first: a short block leaves the generator as it was.
void CCPProducerIF::ReadBlock(CEasyFile* pFile)
{
    using namespace cp_producer_records;
    BYTE block[kBlockSize] = {};
    LineAttr lines[2];
    SFillStyle fills[4];
    SFillBorder border;
    // After the first short read, bRead stays false and the && chain skips the remaining reads.
    BOOL bRead = pFile->Read(block, kBlockSize) == kBlockSize;
    for (LineAttr& line : lines)
        bRead = bRead && pFile->ReadLineStyle(&line) == sizeof(LineAttr);
    for (SFillStyle& fill : fills)
        bRead = bRead && pFile->ReadFillStyle(&fill) == sizeof(SFillStyle);
    bRead = bRead && pFile->ReadFillBorderStyle(&border) == sizeof(SFillBorder);
    if (!bRead)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_byApparatusFlags = block[0];
    m_byShowTube = block[1];
    m_byShowParticles = block[2];
    m_byPadFlags = block[3];
    LONG rect[4] = {};
    memcpy(rect, block + kRectAt, sizeof(rect));
    // Coordinates, radius and length from the stream pass through the clamp before any geometry is
    // worked out from them.
    m_rcFrame = RECT{PgClampCoordinate(rect[0]), PgClampCoordinate(rect[1]), PgClampCoordinate(rect[2]),
                     PgClampCoordinate(rect[3])};
    LONG nRadius = 0;
    LONG nLength = 0;
    memcpy(&nRadius, block + kRadiusAt, sizeof(nRadius));
    memcpy(&nLength, block + kLengthAt, sizeof(nLength));
    m_nTubeRadius = PgClampCoordinate(nRadius);
    m_nTubeLength = PgClampCoordinate(nLength);
    memcpy(m_arrPadTube.data(), block + kPadTubeAt, m_arrPadTube.size());
    double dFunnel = 0.0;
    double dBody = 0.0;
    memcpy(&dFunnel, block + kFunnelAt, sizeof(dFunnel));
    memcpy(&dBody, block + kBodyAt, sizeof(dBody));
    m_dFunnelLevel = HeldLevel(dFunnel, 0.0, 0.3);
    // The body level has a floor of 0.37, while the funnel level may go down to 0.
    m_dBodyLevel = HeldLevel(dBody, kLeastBodyLevel, 0.9);
    m_outlineStyle = lines[0];
    m_polishStyle = lines[1];
    // The indexes follow the order of writing: background, particles, plug, liquid. Exchanging two
    // of them would still load without an error but swap the fills.
    m_backgroundFill = fills[0];
    m_particleFill = fills[1];
    m_plugFill = fills[2];
    m_liquidFill = fills[3];
    m_liquidBorder = border;
    // Comes last because the bounds depend on the frame and the tube values just stored.
    RecomputeBoundRect();
}

BOOL CCPProducerIF::LoadFromStream(CEasyFile* pFile)
{
    // The base part lies before the block in the stream, so it must be read first. A short block
    // leaves through the exception from ReadBlock, not through a FALSE result.
    CGPIFBase::LoadFromStream(pFile);
    ReadBlock(pFile);
    return TRUE;
}

BOOL CCPProducerIF::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteBlock(pFile);
    return TRUE;
}

void CCPProducerIF::SaveForCopy(CEasyFile* pFile)
{
    // The same order as in LoadForPaste: base part, then block.
    CGPIFBase::SaveForCopy(pFile);
    WriteBlock(pFile);
}

void CCPProducerIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    ReadBlock(pFile);
}

void CCPProducerIF::SaveBlockJournal(int nRecordKind, BOOL bRedo)
{
    // Without a journal for this record kind nothing is written, and RestoreBlockJournal likewise
    // leaves the generator alone.
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        WriteBlock(pFile);
}

// The hit region is rebuilt at the next drawing or hit test.
void CCPProducerIF::RestoreBlockJournal(int nRecordKind, BOOL bRedo)
{
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        ReadBlock(pFile);
}

void CCPProducerIF::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    // The flag picks the journal: FALSE for undo, TRUE for redo. Saving and restoring must pass
    // the same value, or a step would read the other journal's block.
    SaveBlockJournal(nRecordKind, FALSE);
}

void CCPProducerIF::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    SaveBlockJournal(nRecordKind, TRUE);
}

void CCPProducerIF::RestoreUndoState(int nRecordKind)
{
    CGPIFBase::RestoreUndoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, FALSE);
}

void CCPProducerIF::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, TRUE);
}

// Outline, 3-D lines, four fills, the parts to show and the tube's radius; no rotation page.
int CCPProducerIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_producer_records;
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    // The style pages and the radius item get the addresses of the members themselves. The check
    // items work on local copies, which are taken over only after OK.
    CCPFramedIF::AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutline);
    CCPFramedIF::AddLinePage(sheet, pages, &m_polishStyle, kIdsPolish);
    CCPFramedIF::AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackground);
    CCPFramedIF::AddFillPage(sheet, pages, &m_liquidFill, &m_liquidBorder, kIdsLiquid);
    CCPFramedIF::AddFillPage(sheet, pages, &m_particleFill, nullptr, kIdsParticles);
    CCPFramedIF::AddFillPage(sheet, pages, &m_plugFill, nullptr, kIdsPlug);
    // Items, captions and targets share one order: particles, tube, drain stopper, polish, liquid.
    // The indexes used after the dialog depend on it.
    int items[kCheckItemsPrepared] = {m_byShowParticles != 0, m_byShowTube != 0,
                                      (m_byApparatusFlags & kFlagDrainStopper) != 0,
                                      (m_byApparatusFlags & kFlagPolish) != 0, (m_byApparatusFlags & kFlagLiquid) != 0};
    CString captions[kCheckItemsPrepared] = {ItemText(kIdsParticles), ItemText(kIdsTube), ItemText(kIdsDrainStopper),
                                             ItemText(kIdsPolishItem), ItemText(kIdsLiquidItem)};
    int* targets[kCheckItemsPrepared] = {&items[0], &items[1], &items[2], &items[3], &items[4]};
    // The page is a local object that the sheet refers to, so it has to live until DoModal
    // returns.
    CPageCommonCheckDlg checkPage;
    checkPage.SetItems(captions, targets, kCheckItemsOffered);
    sheet.AddPage(&checkPage, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsCustomParts, 0, 0u);
    EDIT_ITEM radius[1];
    PgMillimetreItem(&radius[0], kIdsTubeRadius, &m_nTubeRadius);
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(radius, 1);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustomSize, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    // Polish and liquid are prepared but not offered, so their bits are carried over from the old
    // flags. Clearing the drain stopper turns 0x07 into 0x03. Bits outside these three are
    // dropped.
    m_byApparatusFlags = static_cast<BYTE>((items[2] != 0 ? kFlagDrainStopper : 0) | (m_byApparatusFlags & kFlagPolish) |
                                           (m_byApparatusFlags & kFlagLiquid));
    m_byShowTube = items[1] != 0 ? 1 : 0;
    m_byShowParticles = items[0] != 0 ? 1 : 0;
    // Runs once the switches and the radius have their final values, so that the bounds are worked
    // out from the new state.
    RecomputeBoundRect();
    return 1;
}
