// The print preview's commands: the content, the handout arrangement and the orientation of
// the page set-up that the content prints on, and the states of their buttons.

#include "app/PreviewViewEx2.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/PageSetupInfo.h"
#include "platform/base/Memory.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "view/PageView.h"

namespace preview_view_ex2_commands {
namespace {

// Indexed by a handout command's distance from kIdPreviewHandouts1, so the order must follow the
// command numbers: 38006 gives 1, 38010 gives 6 and 38011 gives 9.
constexpr int kSlidesPerPage[] = {1, 2, 3, 4, 6, 9};
// The handout order matters from this many slides per page on.
constexpr int kFirstOrderedCount = 4;
// These three select a page layout in GetPageLayout. They are separate from the kPrintContent
// values, which GetContentPageSetup maps onto them.
constexpr int kKindSlides = 1;
constexpr int kKindHandouts = 4;
constexpr int kKindNotes = 5;

int SlidesPerPageOf(UINT nID)
{
    // The subtraction is unsigned, so a number below the first handout command wraps to a huge
    // value. The minimum then caps it, like one above the range, at the last entry, 9.
    const UINT nIndex = std::min<UINT>(nID - kIdPreviewHandouts1, std::size(kSlidesPerPage) - 1);
    return kSlidesPerPage[nIndex];
}

// Width and height change places, and with them every side of the page's areas.
void SwapPageSides(PAGESETUPINFO& setup)
{
    // A mirror about the diagonal, not a rotation: the left edge becomes the top one. {10, 20,
    // 110, 220} turns into {20, 10, 220, 110}. Applying it twice restores the rectangle.
    auto transpose = [](RECT& rc) { rc = RECT{rc.top, rc.left, rc.bottom, rc.right}; };
    std::swap(setup.nWidth, setup.nHeight);
    std::swap(setup.nPrintableWidth, setup.nPrintableHeight);
    std::swap(setup.nLeftOffset, setup.nTopOffset);
    std::swap(setup.nLeftOffset2, setup.nTopOffset2);
    transpose(setup.rcOuter);
    transpose(setup.rcContent);
    transpose(setup.rcContent2);
    // A single column is as wide as the content area, so its width is taken again, and only after
    // rcContent has been transposed.
    if (setup.nColumnCount == 1)
        setup.anColumnWidths[0] = setup.rcContent.right - setup.rcContent.left;
}

} // namespace
} // namespace preview_view_ex2_commands

CDocData* CPreviewViewEx2::GetPreviewDocData() const
{
    // The view that the preview prints comes first. The active page view is the fallback when that
    // one is null or of another class.
    auto* pPageView = dynamic_cast<CPageView*>(m_pPrintView);
    if (pPageView == nullptr)
        pPageView = GetActivePageView();
    return pPageView != nullptr ? pPageView->GetDocData() : nullptr;
}

PRINTOPTIONS* CPreviewViewEx2::GetPrintOptions() const
{
    CDocData* pData = GetPreviewDocData();
    return pData != nullptr ? pData->GetPrintOptions() : nullptr;
}

PAGESETUPINFO* CPreviewViewEx2::GetContentPageSetup() const
{
    using namespace preview_view_ex2_commands;
    CDocData* pData = GetPreviewDocData();
    if (pData == nullptr)
        return nullptr;
    // Content other than handouts and notes uses the slides' page. The caller gets the document's
    // own layout, so changes made through the pointer stay in the document.
    switch (pData->GetPrintWhat()) {
    case kPrintContentHandouts: return pData->GetPageLayout(kKindHandouts);
    case kPrintContentNotes: return pData->GetPageLayout(kKindNotes);
    default: return pData->GetPageLayout(kKindSlides);
    }
}

void CPreviewViewEx2::RedrawWithNewSettings()
{
    // The content or the handout arrangement may change how many pages there are.
    if (m_pPrintView != nullptr && m_pPreviewInfo != nullptr && m_pPreviewInfo->m_pPD != nullptr &&
        m_pPreviewInfo->m_pPD->m_pd.hDC != nullptr) {
        CDC* pPrinterDC = CDC::FromHandle(m_pPreviewInfo->m_pPD->m_pd.hDC);
        // This must precede SetCurrentPage, so that the redraw works with the new page count.
        // Without a printer context the step is skipped and the pages are only redrawn.
        m_pPrintView->OnBeginPrinting(pPrinterDC, m_pPreviewInfo);
    }
    SetCurrentPage(GetCurrentPage(), TRUE);
}

short CPreviewViewEx2::GetPrinterOrientation() const
{
    if (m_pPreviewInfo == nullptr || m_pPreviewInfo->m_pPD == nullptr)
        return DMORIENT_PORTRAIT;
    const HGLOBAL hDevMode = m_pPreviewInfo->m_pPD->m_pd.hDevMode;
    const DEVMODEW* pMode = lumora::printdlg::LockDevMode(hDevMode);
    if (pMode == nullptr)
        return DMORIENT_PORTRAIT;
    // Copied out before the unlock, since the pointer must not be used once the block is released.
    const short nOrientation = pMode->dmOrientation;
    ::GlobalUnlock(hDevMode);
    return nOrientation;
}

void CPreviewViewEx2::OnPreviewSlides()
{
    PRINTOPTIONS* pOptions = GetPrintOptions();
    if (pOptions == nullptr)
        return;
    pOptions->nContent = kPrintContentSlides;
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnPreviewHandouts(UINT nID)
{
    PRINTOPTIONS* pOptions = GetPrintOptions();
    if (pOptions == nullptr)
        return;
    pOptions->nContent = kPrintContentHandouts;
    // Both settings are stored before the redraw, which lays the pages out from them.
    pOptions->nSlidesPerPage = preview_view_ex2_commands::SlidesPerPageOf(nID);
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnPreviewLandscape()
{
    PAGESETUPINFO* pSetup = GetContentPageSetup();
    if (pSetup == nullptr)
        return;
    // Swapping only a page that is taller than wide makes the command repeatable: 210 x 297
    // becomes 297 x 210, and a second press leaves it. A square page never changes.
    if (pSetup->nWidth < pSetup->nHeight)
        preview_view_ex2_commands::SwapPageSides(*pSetup);
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnPreviewPortrait()
{
    PAGESETUPINFO* pSetup = GetContentPageSetup();
    if (pSetup == nullptr)
        return;
    if (pSetup->nHeight < pSetup->nWidth)
        preview_view_ex2_commands::SwapPageSides(*pSetup);
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnPreviewOrderAcross()
{
    PRINTOPTIONS* pOptions = GetPrintOptions();
    if (pOptions == nullptr)
        return;
    // Zero means down the page first and any other value across, so a non-zero order already set
    // is kept.
    if (pOptions->nHandoutOrder == 0)
        pOptions->nHandoutOrder = 1;
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnPreviewOrderDown()
{
    PRINTOPTIONS* pOptions = GetPrintOptions();
    if (pOptions == nullptr)
        return;
    if (pOptions->nHandoutOrder != 0)
        pOptions->nHandoutOrder = 0;
    RedrawWithNewSettings();
}

void CPreviewViewEx2::OnUpdatePreviewSlides(CCmdUI* pCmdUI)
{
    const PRINTOPTIONS* pOptions = GetPrintOptions();
    pCmdUI->SetCheck(pOptions != nullptr && pOptions->nContent == kPrintContentSlides ? 1 : 0);
}

void CPreviewViewEx2::OnUpdatePreviewHandouts(CCmdUI* pCmdUI)
{
    const PRINTOPTIONS* pOptions = GetPrintOptions();
    // The button's number goes through the same table as the command, so one handler serves all
    // six buttons. A count that is not in the table, such as 5, checks none.
    const bool bChecked = pOptions != nullptr && pOptions->nContent == kPrintContentHandouts &&
                          pOptions->nSlidesPerPage == preview_view_ex2_commands::SlidesPerPageOf(pCmdUI->m_nID);
    pCmdUI->SetCheck(bChecked ? 1 : 0);
}

void CPreviewViewEx2::OnUpdatePreviewNotes(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CPreviewViewEx2::OnUpdatePreviewLandscape(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPrinterOrientation() == DMORIENT_LANDSCAPE ? 1 : 0);
}

void CPreviewViewEx2::OnUpdatePreviewPortrait(CCmdUI* pCmdUI)
{
    // Anything but landscape counts as portrait, including the fallback without printer settings,
    // so one of the two buttons is always checked.
    pCmdUI->SetCheck(GetPrinterOrientation() != DMORIENT_LANDSCAPE ? 1 : 0);
}

void CPreviewViewEx2::OnUpdatePreviewOrder(CCmdUI* pCmdUI)
{
    const PRINTOPTIONS* pOptions = GetPrintOptions();
    // Up to three slides stand in a single column, where both orders give the same sequence.
    const bool bEnabled = pOptions != nullptr && pOptions->nContent == kPrintContentHandouts &&
                          pOptions->nSlidesPerPage >= preview_view_ex2_commands::kFirstOrderedCount;
    pCmdUI->Enable(bEnabled ? TRUE : FALSE);
    const bool bAcross = pOptions != nullptr && pOptions->nHandoutOrder != 0;
    // Comparing two truths serves both buttons: Across is checked when the order is non-zero, Down
    // when it is zero. Without options Down appears checked, but disabled.
    pCmdUI->SetCheck((pCmdUI->m_nID == kIdPreviewOrderAcross) == bAcross ? 1 : 0);
}

