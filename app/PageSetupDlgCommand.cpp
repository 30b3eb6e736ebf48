// Running the page set-up dialog, and the editing view's page set-up command around it.

#include "app/PageSetupDlg.h"

#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"

namespace page_setup_command {

// Carries a page size and two orientations from the document into the dialog record and back. The
// command reads both set-ups, converts sizes to tenths of a millimetre, runs the dialog and
// converts back only after OK, so Cancel leaves the document alone. The start number goes in as 1
// and is not stored.
constexpr int kNotesPagesKind = 5; // its set-up serves the notes master as well
constexpr int kCurrentKind = -1;

CUnitMapper TenthMmMapper()
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitTenthMm);
    return mapper;
}

// A new page size in document units. The outer rectangle follows the page; a printable area
// that covered the whole page keeps covering it.
void ResizePage(PAGESETUPINFO& setup, int nWidth, int nHeight)
{
    // Tested before the new size is written; afterwards the old printable area would be compared
    // with the new page and the answer would be wrong.
    const bool bWholePagePrintable = setup.nPrintableWidth == setup.nWidth && setup.nPrintableHeight == setup.nHeight &&
                                     setup.nLeftOffset == 0 && setup.nTopOffset == 0;
    const SIZE szMargin = GetPageOuterMargin();
    const CUnitMapper mapper = TenthMmMapper();
    const int nMarginX = mapper.UnitToLogical(szMargin.cx);
    const int nMarginY = mapper.UnitToLogical(szMargin.cy);
    setup.nWidth = nWidth;
    setup.nHeight = nHeight;
    // The margins lie outside the page: a 1000 by 700 page with margins of 20 and 10 gives {-20,
    // -10, 1020, 710}.
    setup.rcOuter = RECT{-nMarginX, -nMarginY, nWidth + nMarginX, nHeight + nMarginY};
    if (!bWholePagePrintable)
        return;
    setup.nPrintableWidth = nWidth;
    setup.nPrintableHeight = nHeight;
    setup.rcContent = RECT{0, 0, nWidth, nHeight};
    setup.rcContent2 = setup.rcContent;
    // Only a single column can simply take the page width; with several, their widths stay as they
    // were.
    if (setup.nColumnCount == 1)
        setup.anColumnWidths[0] = nWidth;
}

} // namespace page_setup_command

int RunPageSetupDialog(PAGESETUPDLGDATA* pData, CWnd* pParentWnd)
{
    CPageSetupDlg dlg(pParentWnd);
    if (pData != nullptr)
        dlg.m_data = *pData;
    if (dlg.DoModal() != IDOK)
        return 0;
    if (pData != nullptr)
        *pData = dlg.m_data;
    return 1;
}

BOOL RunPageSetupCommand(CDocData* pData, CWnd* pParentWnd)
{
    using namespace page_setup_command;
    if (pData == nullptr)
        return FALSE;
    PAGESETUPINFO* pCurrent = pData->GetPageLayout(kCurrentKind);
    PAGESETUPINFO* pNotes = pData->GetPageLayout(kNotesPagesKind);
    // Both set-ups are required before the dialog opens, so OK cannot store one orientation and
    // miss the other.
    if (pCurrent == nullptr || pNotes == nullptr)
        return FALSE;
    const CUnitMapper mapper = TenthMmMapper();
    PAGESETUPDLGDATA record = {mapper.LogicalToUnit(pCurrent->nWidth), mapper.LogicalToUnit(pCurrent->nHeight), 1,
                               pCurrent->nOrientation, pNotes->nOrientation};
    if (!RunPageSetupDialog(&record, pParentWnd))
        return FALSE;
    ResizePage(*pCurrent, mapper.UnitToLogical(record.nWidth), mapper.UnitToLogical(record.nHeight));
    pCurrent->nOrientation = record.nSlideOrientation;
    pNotes->nOrientation = record.nNotesOrientation;
    return TRUE;
}
