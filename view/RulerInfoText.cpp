// The ruler record filled from the paragraph of a text being edited.

#include "view/RulerInfo.h"

#include <algorithm>

#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace ruler_info_text {
namespace {

// Paragraph tab alignments (left, centre, right, decimal, bar) as ruler tab types (left,
// right, centre, decimal); a bar tab shows as a left tab and keeps its kind in the attribute.
constexpr LONG kRulerTypeOfAlignment[] = {0, 2, 1, 3, 0};

RulerTabEntry ToRulerTab(const TABSTOP& tab)
{
    const BYTE byAlignment = tab.byAlignment < std::size(kRulerTypeOfAlignment) ? tab.byAlignment : 0;
    const LONG nAttribute = static_cast<LONG>(tab.byLeader) << 8 | tab.byAlignment;
    return {tab.nPosition, kRulerTypeOfAlignment[byAlignment], nAttribute};
}

BOOL IsEditingText(CDrawableObj* pObject)
{
    CTextState* pState = nullptr;
    return pObject->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) != 0 &&
           pState != nullptr && pState->m_caret.m_bVisible;
}

} // namespace
} // namespace ruler_info_text

BOOL TakeEditedParagraph(CDrawableObj* pObject, RulerTabEntry* pTabs, int nTabCapacity, RulerInfo* pInfo)
{
    using namespace ruler_info_text;
    if (pObject == nullptr || pInfo == nullptr || !IsEditingText(pObject))
        return FALSE;
    CParaInfo para;
    if (pObject->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0) == 0)
        return FALSE;
    const RECT& rc = pObject->GetBoundsRect();
    pInfo->nLeftMargin = std::min(rc.left, rc.right);
    pInfo->nRightMargin = std::max(rc.left, rc.right);
    pInfo->nFirstIndent = para.GetFirstIndent();
    pInfo->nLeftIndent = para.GetHangingIndent();
    pInfo->nRightIndent = para.GetRightIndent();
    if (pTabs == nullptr || nTabCapacity <= 0)
        return TRUE;
    const int nCount = std::min(para.GetTabCount(), nTabCapacity);
    for (int i = 0; i < nCount; ++i)
        pTabs[i] = ToRulerTab(para.GetTabStop(i));
    pInfo->pTabs = pTabs;
    pInfo->nTabCount = nCount;
    return TRUE;
}
