// Edits from the page's boxes, written into the selected items of the current slide. Every
// change but the start runs inside the view's undo bracket of the slide's items; afterwards
// the page container previews the changed items.
#include "slides/TaskSlideActionWnd.h"

#include "animation/EffectOptionsSheet.h"
#include "animation/EffectTables.h"
#include "app/ColourPicker.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "platform/ui/WinApp.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/QLView.h"

namespace task_action_edits {

// An option word holds two separate values, one in bits 0 to 3 and one from bit 12 up. Writing
// either must leave the other, and bits 4 to 11, as they were.
constexpr DWORD kOptionLowMask = 0x0000000F;
constexpr DWORD kOptionUpperMask = 0xFFFFF000;
constexpr int kOptionUpperShift = 12;
constexpr LONG kAttributeValueMask = 0x0FFFFFFF;

// Picks out the emphasis effects whose nSpeed takes the table value whole; OnSpeedChanged divides
// it by ten for the rest.
BOOL IsAttributeEmphasis(const PageBuild* pItem)
{
    if (pItem->effect.GetClass() != 0x1000)
        return FALSE;
    const int nIndex = pItem->effect.GetIndex();
    return nIndex == 3 || nIndex == 4 || nIndex == 9 || nIndex == 28 || nIndex == 29;
}

CRichTextObj* ActiveContainer()
{
    // Null both when the active view is of another kind and when it has no container, so callers
    // need one test.
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    return pView != nullptr ? pView->GetPageContainer() : nullptr;
}

} // namespace task_action_edits

BOOL CTaskSlideActionWnd::GetEditTargets(std::vector<int>* pIndexes, std::vector<PageBuild*>* pItems)
{
    if (task_action_edits::ActiveContainer() == nullptr || m_list.GetItemCount() == 0)
        return FALSE;
    // The selection is validated before it is read, because each index is then used to fetch an
    // item. The two vectors are filled in step, entry for entry; the item pointers are borrowed
    // from the list.
    m_list.ValidateSelection();
    for (int nIndex : m_list.GetSelectedIndexes()) {
        pIndexes->push_back(nIndex);
        pItems->push_back(m_list.GetItem(nIndex));
    }
    return !pIndexes->empty();
}

void CTaskSlideActionWnd::SendSlideAction(WPARAM nCode, LPARAM lParam)
{
    // Waits for the handler to finish, so lParam may point to a caller's local data. Without a
    // main window the action is dropped.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, nCode, lParam);
}

void CTaskSlideActionWnd::PreviewChanged(const std::vector<int>& arrIndexes)
{
    CRichTextObj* pContainer = task_action_edits::ActiveContainer();
    if (pContainer == nullptr)
        return;
    CIntArray arrChanged;
    for (int nIndex : arrIndexes)
        arrChanged.Add(nIndex);
    pContainer->PreviewAnimationItemsAt(&arrChanged);
}

void CTaskSlideActionWnd::OnStartChanged()
{
    std::vector<int> arrIndexes;
    std::vector<PageBuild*> arrItems;
    if (!GetEditTargets(&arrIndexes, &arrItems))
        return;
    // Rows 0, 1 and 2 become -1, -2 and -3; no selection counts as row 0.
    const int nChoice = std::max(0, m_cboStart.GetCurSel());
    for (PageBuild* pItem : arrItems)
        pItem->effect.nStart = -1 - nChoice;
    // This handler repaints the list itself, which the other edits in these handlers leave alone.
    m_list.Invalidate(/*bErase=*/FALSE);
    PreviewChanged(arrIndexes);
}

void CTaskSlideActionWnd::OnPropertyChanged()
{
    using namespace task_action_edits;
    std::vector<int> arrIndexes;
    std::vector<PageBuild*> arrItems;
    const int nChoice = m_cboProperty.GetCurSel();
    if (nChoice < 0 || !GetEditTargets(&arrIndexes, &arrItems))
        return;
    // The item data names the row of the option table; the position in the box need not match it.
    const int nRow = static_cast<int>(m_cboProperty.GetItemData(nChoice));
    int nValue = 0, nUpper = 0;
    if (!GetEffectOptionValue(nRow, &nValue) || !IsEffectOptionValue(nRow, &nUpper))
        return;
    for (PageBuild* pItem : arrItems) {
        // Begin and commit enclose the write for each item separately, so three selected items
        // send three pairs.
        SendSlideAction(kSlideActionBeginItemsRecord, 0);
        DWORD& dwOption = pItem->effect.dwOption;
        // A non-zero nUpper sends the value to the upper field. With dwOption 0x2013 and value 5,
        // the upper case gives 0x5013 and the lower one 0x2015.
        if (nUpper != 0)
            dwOption = (dwOption & ~kOptionUpperMask) | (static_cast<DWORD>(nValue) << kOptionUpperShift);
        else
            dwOption = (dwOption & ~kOptionLowMask) | (static_cast<DWORD>(nValue) & kOptionLowMask);
        SendSlideAction(kSlideActionCommitItemsRecord, 0);
    }
    PreviewChanged(arrIndexes);
}

void CTaskSlideActionWnd::OnSpeedChanged()
{
    using namespace task_action_edits;
    std::vector<int> arrIndexes;
    std::vector<PageBuild*> arrItems;
    const int nChoice = m_cboSpeed.GetCurSel();
    if (nChoice < 0 || !GetEditTargets(&arrIndexes, &arrItems))
        return;
    int nValue = 0;
    if (!GetEffectSpeedValue(static_cast<int>(m_cboSpeed.GetItemData(nChoice)), &nValue))
        return;
    for (PageBuild* pItem : arrItems) {
        SendSlideAction(kSlideActionBeginItemsRecord, 0);
        // A table value of 50 is stored as 50 for the attribute emphases, less its top four bits,
        // and as 5 otherwise; the division drops any remainder, so 25 becomes 2.
        pItem->effect.nSpeed = IsAttributeEmphasis(pItem) ? (nValue & kAttributeValueMask) : nValue / 10;
        SendSlideAction(kSlideActionCommitItemsRecord, 0);
    }
    PreviewChanged(arrIndexes);
}

void CTaskSlideActionWnd::OnColourChosen()
{
    std::vector<int> arrIndexes;
    std::vector<PageBuild*> arrItems;
    if (!GetEditTargets(&arrIndexes, &arrItems))
        return;
    const COLORREF clr = m_pColour->GetSelectedColour();
    for (PageBuild* pItem : arrItems) {
        SendSlideAction(kSlideActionBeginItemsRecord, 0);
        // The colour has a field of its own, so it is replaced whole, without the masking that
        // dwOption needs.
        pItem->effect.dwColorOption = clr;
        SendSlideAction(kSlideActionCommitItemsRecord, 0);
    }
    PreviewChanged(arrIndexes);
}

void CTaskSlideActionWnd::OnFontChanged()
{
    using namespace task_action_edits;
    std::vector<int> arrIndexes;
    std::vector<PageBuild*> arrItems;
    const int nChoice = m_cboFont.GetCurSel();
    if (nChoice < 0 || !GetEditTargets(&arrIndexes, &arrItems))
        return;
    CString strFont;
    m_cboFont.GetLBText(nChoice, strFont);
    // Items store a font as an index into the document's names, and a new name is added first. A
    // negative index returns before any item or undo record is touched.
    const int nIndex = FindOrAddDocumentName(strFont, /*bAdd=*/TRUE);
    if (nIndex < 0)
        return;
    for (PageBuild* pItem : arrItems) {
        SendSlideAction(kSlideActionBeginItemsRecord, 0);
        DWORD& dwOption = pItem->effect.dwOption;
        // Uses the same upper field as OnPropertyChanged: index 7 turns 0x3001 into 0x7001.
        dwOption = (dwOption & ~kOptionUpperMask) | (static_cast<DWORD>(nIndex) << kOptionUpperShift);
        SendSlideAction(kSlideActionCommitItemsRecord, 0);
    }
    PreviewChanged(arrIndexes);
}
