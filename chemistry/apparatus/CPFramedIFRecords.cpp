// The framed apparatus's class block in every stream form, and its property sheet.

#include "chemistry/apparatus/CPFramedIF.h"

#include <cstring>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Exception.h"

namespace cp_framed_records {

// Passed to AddPage as the caption id of the rotation page in ShowProperties.
constexpr UINT kIdsRotationPage = 1329;

CString ItemText(UINT nId)
{
    // The result of LoadString is dropped, so a caller of ItemText is not told when an id fails to
    // load.
    CString str;
    (void)str.LoadString(nId);
    return str;
}

} // namespace cp_framed_records

// ---- The class block

void WriteStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records)
{
    // Neither a count nor a kind tag goes out with the records. ReadStyleRecords has to walk a
    // list of the same kinds in the same order, or each read starts at the wrong byte.
    for (const CPStyleRecord& record : records) {
        switch (record.kind) {
        case CPStyleRecord::Kind::Line:
            pFile->WriteLineStyle(static_cast<const LineAttr*>(record.pRecord));
            break;
        case CPStyleRecord::Kind::Fill:
            pFile->WriteFillStyle(static_cast<const SFillStyle*>(record.pRecord));
            break;
        case CPStyleRecord::Kind::Border:
            pFile->WriteFillBorderStyle(static_cast<const SFillBorder*>(record.pRecord));
            break;
        }
    }
}

void ReadStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records, std::vector<LineAttr>& lines,
                      std::vector<SFillBorder>& fills)
{
    // Each record appends one entry, a line to lines and a fill or border to fills, so the copies
    // stay in record order. Kinds Line, Border, Line, Fill give two lines and two fills, with the
    // border at fills[0] and the plain fill at fills[1].
    for (const CPStyleRecord& record : records) {
        UINT nRead = 0;
        UINT nWanted = 0;
        switch (record.kind) {
        case CPStyleRecord::Kind::Line:
            lines.emplace_back();
            nRead = pFile->ReadLineStyle(&lines.back());
            nWanted = sizeof(LineAttr);
            break;
        case CPStyleRecord::Kind::Fill:
            fills.emplace_back();
            // A plain fill shares the SFillBorder vector: only its SFillStyle part is read, and
            // the rest of the entry keeps the values emplace_back gave it.
            nRead = pFile->ReadFillStyle(&fills.back());
            nWanted = sizeof(SFillStyle);
            break;
        case CPStyleRecord::Kind::Border:
            fills.emplace_back();
            nRead = pFile->ReadFillBorderStyle(&fills.back());
            nWanted = sizeof(SFillBorder);
            break;
        }
        // A short read throws while the results are still in the caller's vectors, before
        // PutStyleRecordCopies has run.
        if (nRead != nWanted)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

void CCPFramedIF::WriteClassBlock(CEasyFile* pFile)
{
    // Byte 0 holds the flags, byte 1 the variant and bytes 2 and 3 the reserved pair. Corner i
    // starts at 4 + i * 8 with x before y, so corner 2 starts at byte 20.
    BYTE head[kCPFrameHeadSize] = {};
    head[0] = m_byApparatusFlags;
    head[1] = m_byVariant;
    head[2] = m_arrReserved[0];
    head[3] = m_arrReserved[1];
    for (size_t i = 0; i < m_frame.size(); ++i) {
        const LONG words[2] = {m_frame[i].x, m_frame[i].y};
        memcpy(head + 4 + i * 8, words, sizeof(words));
    }
    pFile->Write(head, kCPFrameHeadSize);
    // The order head, class fields, style records is the stream format: ReadClassBlock takes the
    // three in the same order, so a change here needs the same change there.
    WriteClassFields(pFile);
    WriteStyleRecords(pFile, GetStyleRecords());
}

// A short block throws before anything of the element changes: the head and the records are
// read into copies first.
void CCPFramedIF::ReadClassBlock(CEasyFile* pFile)
{
    BYTE head[kCPFrameHeadSize] = {};
    if (pFile->Read(head, kCPFrameHeadSize) != kCPFrameHeadSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ReadClassFields(pFile);
    // The list is taken once, after the class fields are read. The same list then guides both the
    // reading and PutStyleRecordCopies, which keeps copies and records matched.
    const std::vector<CPStyleRecord> records = GetStyleRecords();
    std::vector<SFillBorder> fills;
    std::vector<LineAttr> lines;
    ReadStyleRecords(pFile, records, lines, fills);
    m_byApparatusFlags = head[0];
    m_byVariant = head[1];
    m_arrReserved = {head[2], head[3]};
    for (size_t i = 0; i < m_frame.size(); ++i) {
        LONG words[2] = {0, 0};
        memcpy(words, head + 4 + i * 8, sizeof(words));
        // Each coordinate goes through PgClampCoordinate before it is stored, whereas
        // CCPIFBase2::ReadFrameBlock throws on a corner out of reach.
        m_frame[i] = POINT{PgClampCoordinate(words[0]), PgClampCoordinate(words[1])};
    }
    PutStyleRecordCopies(records, lines, fills);
}

BOOL CCPFramedIF::LoadFromStream(CEasyFile* pFile)
{
    // HasApparatusPart decides which base reads its data first. Saving has to take the same branch
    // as loading, otherwise the class block would be looked for at the wrong place. The base's
    // result is not looked at, and a short class block is reported by an exception, not by FALSE.
    if (HasApparatusPart())
        CGPIFBase::LoadFromStream(pFile);
    else
        CPgInterface::LoadFromStream(pFile);
    ReadClassBlock(pFile);
    return TRUE;
}

BOOL CCPFramedIF::SaveToStream(CEasyFile* pFile)
{
    if (HasApparatusPart())
        CGPIFBase::SaveToStream(pFile);
    else
        CPgInterface::SaveToStream(pFile);
    // The class block comes directly after the base's data, where LoadFromStream expects it.
    WriteClassBlock(pFile);
    return TRUE;
}

void CCPFramedIF::SaveForCopy(CEasyFile* pFile)
{
    if (HasApparatusPart())
        CGPIFBase::SaveForCopy(pFile);
    else
        CPgInterface::SaveForCopy(pFile);
    // A copy carries the same class block as a saved document, so LoadForPaste can use the same
    // reader.
    WriteClassBlock(pFile);
}

void CCPFramedIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    if (HasApparatusPart())
        CGPIFBase::LoadForPaste(pFile, dwFlags);
    else
        CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadClassBlock(pFile);
}

void CCPFramedIF::SaveBlockJournal(int nRecordKind, BOOL bRedo)
{
    // Without a journal for this kind and direction nothing is recorded, and RestoreBlockJournal
    // likewise returns without a change when it gets none.
    if (CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo))
        WriteClassBlock(pFile);
}

void CCPFramedIF::RestoreBlockJournal(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = GetBlockJournal(nRecordKind, bRedo);
    if (pFile == nullptr)
        return;
    // The corners change here, so the hit region has to be rebuilt afterwards, not before.
    ReadClassBlock(pFile);
    (void)RebuildHitRegion(nullptr);
}

void CCPFramedIF::SaveUndoState(int nRecordKind)
{
    // The base saves its state before the class block is journalled. RestoreUndoState keeps the
    // same order.
    if (HasApparatusPart())
        CGPIFBase::SaveUndoState(nRecordKind);
    else
        CPgInterface::SaveUndoState(nRecordKind);
    SaveBlockJournal(nRecordKind, FALSE);
}

void CCPFramedIF::SaveRedoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::SaveRedoState(nRecordKind);
    else
        CPgInterface::SaveRedoState(nRecordKind);
    SaveBlockJournal(nRecordKind, TRUE);
}

void CCPFramedIF::RestoreUndoState(int nRecordKind)
{
    // The base state comes back first, so the hit region rebuilt at the end of RestoreBlockJournal
    // is made with both the base's and this class's restored values.
    if (HasApparatusPart())
        CGPIFBase::RestoreUndoState(nRecordKind);
    else
        CPgInterface::RestoreUndoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, FALSE);
}

void CCPFramedIF::RestoreRedoState(int nRecordKind)
{
    if (HasApparatusPart())
        CGPIFBase::RestoreRedoState(nRecordKind);
    else
        CPgInterface::RestoreRedoState(nRecordKind);
    RestoreBlockJournal(nRecordKind, TRUE);
}

// ---- The property sheet

void CCPFramedIF::AddLinePage(CAttribSheetDlg& sheet, CPSheetPages& pages, LineAttr* pLine, UINT nCaptionId)
{
    auto pPage = std::make_unique<CLineStylePage>();
    pPage->Attach(pLine, nullptr, nullptr);
    // The sheet is handed a plain pointer while pages takes the ownership. Moving the unique_ptr
    // leaves the page at the same address, but pages has to live until the dialog has closed.
    sheet.AddPage(pPage.get(), kAttribPageLine, IDD_LINE_STYLE_PAGE, nCaptionId, 0, 0u);
    pages.push_back(std::move(pPage));
}

void CCPFramedIF::AddFillPage(CAttribSheetDlg& sheet, CPSheetPages& pages, SFillStyle* pFill, SFillBorder* pBorder,
                              UINT nCaptionId)
{
    auto pPage = std::make_unique<CFillBrushPage>();
    pPage->Attach(pFill, pBorder);
    sheet.AddPage(pPage.get(), kAttribPageFill, IDD_FILL_BRUSH_PAGE, nCaptionId, 0, 0u);
    pages.push_back(std::move(pPage));
}

void CCPFramedIF::AddCheckPage(CAttribSheetDlg& sheet, CPSheetPages& pages, const UINT itemIds[2], int* targets[2],
                               UINT nCaptionId, int nItems)
{
    using namespace cp_framed_records;
    auto pPage = std::make_unique<CPageCommonCheckDlg>();
    // Both captions are loaded whatever nItems is, so itemIds needs two readable entries even for
    // a page of one item.
    CString captions[2] = {ItemText(itemIds[0]), ItemText(itemIds[1])};
    pPage->SetItems(captions, targets, nItems);
    sheet.AddPage(pPage.get(), kAttribPageOther, IDD_PAGE_COMMON_CHECK, nCaptionId, 0, 0u);
    pages.push_back(std::move(pPage));
}

// The two items "液体填充" and "画立体线" edit bits 0 and 1.
void CCPFramedIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // Only the two edited bits are replaced and the others survive. Flags 0x0D with copies {0, 1}
    // become 0x0C once both bits are cleared, then 0x0E.
    m_byApparatusFlags = static_cast<BYTE>((m_byApparatusFlags & ~(kCPFlagLiquid | kCPFlagPolish)) |
                                           (flagCopies[0] != 0 ? kCPFlagLiquid : 0) |
                                           (flagCopies[1] != 0 ? kCPFlagPolish : 0));
}

int CCPFramedIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_framed_records;
    CAttribSheetDlg sheet;
    CPSheetPages pages;
    int flagCopies[kCPFlagCopies] = {};
    // Copy i takes bit i as 0 or 1, so flags 2 give {0, 1}. The check pages edit through int
    // pointers and cannot point at single bits.
    for (int i = 0; i < kCPFlagCopies; ++i)
        flagCopies[i] = (m_byApparatusFlags >> i) & 1;
    AddSheetPages(sheet, pages, flagCopies);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    // This runs after the rotation page is added, so these pages follow it in the sheet.
    AddPagesAfterRotation(sheet, pages, flagCopies);
    // Anything but OK drops the local angle and flag copies unapplied.
    if (sheet.DoModal() != IDOK)
        return 0;
    // RotateBy takes a difference, not a new angle: 3000 stored and 4500 entered give a turn of
    // 1500, and a smaller entry gives a negative one.
    const int nTurn = CPageRotateDlg::NormaliseAngle(nAngle) - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    ApplySheetFlags(flagCopies);
    RecomputeBoundRect();
    return 1;
}
