// The context-menu commands of an animation item: its start, its effect options and timing,
// and the stroke animation items, whose commands belong to their geometry board.

#include <cstdlib>
#include <memory>

#include "animation/EffectCode.h"
#include "animation/EffectOptionsSheet.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/QLView.h"

namespace rich_text_item_commands {

constexpr int kSheetEffectPage = 0;
constexpr int kSheetTimingPage = 1;

EFFECTOPTIONSSHEETPROC g_pfnSheet = nullptr;

int RunEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage)
{
    return g_pfnSheet != nullptr ? g_pfnSheet(pObject, pBuild, nStartPage)
                                 : ShowEffectOptionsSheet(pObject, pBuild, nStartPage);
}

// Codes 18 and 19 bracket an item change so that one undo step restores the slide's items.
void SendSlideAction(int nCode)
{
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_SLIDE_ACTION, static_cast<WPARAM>(nCode), 0);
}

LONG StartModeOfCommand(UINT nCommand)
{
    switch (nCommand) {
    case kIdItemStartOnClick:
        return kStartOnClick;
    case kIdItemStartWithPrevious:
        return kStartWithPrevious;
    default:
        return kStartAfterPrevious;
    }
}

BOOL IsStartMode(LONG nStart)
{
    return nStart == kStartOnClick || nStart == kStartWithPrevious || nStart == kStartAfterPrevious ? TRUE : FALSE;
}

} // namespace rich_text_item_commands

void CRichTextObj::SetEffectOptionsSheetProc(EFFECTOPTIONSSHEETPROC pfnSheet)
{
    rich_text_item_commands::g_pfnSheet = pfnSheet;
}

int CRichTextObj::ApplyAnimationItemCommand(PageBuild* pItem, UINT nCommand)
{
    using namespace rich_text_item_commands;
    if (m_nKind != kContainerSlides)
        return -1;
    CDrawableObj* pObject = nullptr;
    CPageInfo* pSlide = FindItemSlide(pItem, &pObject);
    const int nIndex = pSlide != nullptr ? pSlide->FindAnimationItem(pItem) : -1;
    if (nIndex < 0)
        return -1;
    CIntArray arrPreview;
    arrPreview.Add(nIndex);

    if (nCommand >= kIdItemStartOnClick && nCommand <= kIdItemStartAfterPrevious) {
        const LONG nStart = StartModeOfCommand(nCommand);
        if (!IsStartMode(pItem->effect.nStart) || pItem->effect.nStart == nStart)
            return 0;
        SendSlideAction(kSlideActionBeginItemsRecord);
        pItem->effect.nStart = nStart;
        SendSlideAction(kSlideActionCommitItemsRecord);
        PreviewAnimationItemsAt(&arrPreview);
        return 0;
    }
    if (pItem->effect.GetClass() == kEffectStroke)
        return ApplyStrokeItemCommand(pItem, pObject);
    if (nCommand != kIdItemEffectOptions && nCommand != kIdItemTiming)
        return 1;
    // The sheet edits a copy; the slide's item changes, inside its undo bracket, only on OK, so
    // that a cancelled sheet leaves neither a change nor an open record behind.
    std::unique_ptr<SXBuild> pCopy = SXBuild::Clone(pItem);
    const int nPage = nCommand == kIdItemTiming ? kSheetTimingPage : kSheetEffectPage;
    if (RunEffectOptionsSheet(pObject, pCopy.get(), nPage) != 1)
        return 1;
    SendSlideAction(kSlideActionBeginItemsRecord);
    SXBuild::Assign(pItem, pCopy.get());
    const SYNCEFFECTSETTINGS sync{pItem, TRUE};
    SyncEffectSettings(&sync);
    SendSlideAction(kSlideActionCommitItemsRecord);
    UpdatePaneData(-1);
    PreviewAnimationItemsAt(&arrPreview);
    return 0;
}

// The item's element index names the stroke element inside the board; the board's context
// menu for that element carries the commands.
int CRichTextObj::ApplyStrokeItemCommand(PageBuild* pItem, CDrawableObj* pObject)
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView == nullptr || pObject == nullptr)
        return 0;
    auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
    CPgBase* pElement = pBoard != nullptr ? pBoard->FindObjectByIdInLists(std::abs(pItem->nParagraphId)) : nullptr;
    if (pElement == nullptr)
        return 0;
    CSelectTool* pTool = pView->GetSelectTool();
    pTool->DeselectAll();
    pTool->Select(pObject);
    // The board's menu concerns its selection: the stroke element alone.
    pBoard->ClearSelection();
    pBoard->AddToSelection(pElement);
    pObject->OnRButtonDown(0, ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
    return 0;
}
