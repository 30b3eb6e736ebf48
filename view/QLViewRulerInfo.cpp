// A ruler's change of an indent or of the tab stops goes into the paragraph of the text being
// edited, the reverse of how the ruler reads it (TakeEditedParagraph).

#include "view/QLView.h"

#include <algorithm>

#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/RulerInfo.h"

namespace qlview_ruler_info {
namespace {

// Ruler tab types (left, right, centre, decimal) as paragraph tab alignments.
constexpr BYTE kAlignmentOfRulerType[] = {0, 2, 1, 3};
constexpr BYTE kBarAlignment = 4;
constexpr int kLeaderShift = 8;

// The ruler keeps a stop's own kind and leader in its attribute; a stop it made has none.
TABSTOP ToParagraphTab(const RulerTabEntry& entry)
{
    TABSTOP tab{};
    tab.nPosition = entry.nPos;
    const BYTE byKept = static_cast<BYTE>(entry.nAttribute & 0xFF);
    const LONG nType = entry.nType >= 0 && entry.nType < static_cast<LONG>(std::size(kAlignmentOfRulerType)) ? entry.nType : 0;
    tab.byAlignment = byKept == kBarAlignment && nType == 0 ? kBarAlignment : kAlignmentOfRulerType[nType];
    tab.byLeader = static_cast<BYTE>((entry.nAttribute >> kLeaderShift) & 0xFF);
    return tab;
}

BOOL IsEditingText(CDrawableObj* pObject)
{
    CTextState* pState = nullptr;
    return pObject != nullptr &&
           pObject->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) != 0 &&
           pState != nullptr && pState->m_caret.m_bVisible;
}

// Takes the ruler's fields into the paragraph; the paragraph mask of what changed.
DWORD TakeRulerFields(const RulerInfo& info, CParaInfo* pPara)
{
    DWORD dwMask = 0;
    if ((info.nMask & kRulerMaskFirstIndent) != 0) {
        *pPara->GetFirstIndentPtr() = info.nFirstIndent;
        dwMask |= kParaMaskFirstIndent;
    }
    if ((info.nMask & kRulerMaskLeftIndent) != 0) {
        *pPara->GetHangingIndentPtr() = info.nLeftIndent;
        dwMask |= kParaMaskHangingIndent;
    }
    if ((info.nMask & kRulerMaskRightIndent) != 0) {
        *pPara->GetRightIndentPtr() = info.nRightIndent;
        dwMask |= kParaMaskRightIndent;
    }
    if ((info.nMask & kRulerMaskTabs) != 0 && info.pTabs != nullptr) {
        pPara->RemoveAllTabStops();
        const int nCount = std::clamp(static_cast<int>(info.nTabCount), 0, static_cast<int>(info.nTabCapacity));
        for (int i = 0; i < nCount && info.pTabs[i].nPos != kRulerTabEmpty; ++i)
            pPara->AddTabStop(ToParagraphTab(info.pTabs[i]));
        dwMask |= kParaMaskTabs;
    }
    return dwMask;
}

} // namespace
} // namespace qlview_ruler_info

int CQLView::SetRulerInfo(RulerInfo* pInfo)
{
    using namespace qlview_ruler_info;
    CDrawableObj* pObject = GetOnlySelected();
    if (pInfo == nullptr || !IsEditingText(pObject))
        return 0;
    CParaInfo para;
    if (pObject->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0) == 0)
        return 0;
    const DWORD dwMask = TakeRulerFields(*pInfo, &para);
    if (dwMask == 0)
        return 0;
    // The text keeps the change as one step of its undo journal.
    SendParagraphFormat(pObject, para, dwMask);
    FinishParagraphChange();
    return 1;
}
