#include "text/MulTextObj.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "text/FontInfo.h"
#include "text/MulTextRow.h"
#include "text/ParaInfo.h"
#include "text/SlotHost.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextEditObjRanges.h"
#include "text/TextState.h"

IMPLEMENT_DYNCREATE(CMulTextObj, CTextEditObj)

// The slot answers the editable text's requests, except those of fields, bullets, outline
// levels and alignment queries, which a slot does not have.
BEGIN_OBJECT_MESSAGE_MAP(CMulTextObj, CTextEditObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnColorRequest)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnWholeTextFontResized)
    ON_OBJECT_MESSAGE(kMsgTextPaste, kObjSig_l_wl, OnPasteUnlocked)
    ON_OBJECT_MESSAGE(kMsgTextExportAnsi, kObjSig_l_wl, OnExportAnsiUnlocked)
    ON_OBJECT_MESSAGE(kMsgTextExportUnicode, kObjSig_l_wl, OnExportUnicodeUnlocked)
    ON_OBJECT_MESSAGE_NOCALL(kMsgGetAlignment, kObjSig_none)
    ON_OBJECT_MESSAGE_NOCALL(kMsgIndentLevel, kObjSig_none)
    ON_OBJECT_MESSAGE_NOCALL(kMsgBulletRequest, kObjSig_none)
END_OBJECT_MESSAGE_MAP()

namespace mul_text {

constexpr int kFullScale = 100;
// State flag of content that no edit may change.
constexpr DWORD kStateContentLocked = 0x20000;

} // namespace mul_text

CTextRowPool& CMulTextRow::GetPool()
{
    static CTextRowPool s_pool;
    return s_pool;
}

CMulTextObj::CMulTextObj()
{
    m_pRowPool = &CMulTextRow::GetPool();
    SetWrap(FALSE);
    SetPageIndex(0);
}

// Creation: the editable text's, with the scale of the record (100 when it names none)
// applied to the default fonts even at 100, and no final mark.
LONG CMulTextObj::OnCreate(LPARAM lParam)
{
    const auto* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    if (pCreate == nullptr)
        return -1;
    OBJCREATE scaled = *pCreate;
    if (scaled.lCreateParam == 0)
        scaled.lCreateParam = mul_text::kFullScale;
    if (CTextEditObj::OnCreate(reinterpret_cast<LPARAM>(&scaled)) == -1)
        return -1;
    UseSlotLineRule();
    Relayout(0);
    return 0;
}

// A slot's rows sit at their own height plus the fixed gap, never on the page's line steps, so a
// formula is as tall as its content.
void CMulTextObj::UseSlotLineRule()
{
    if (auto* pPara = GetParaOfPosition(0))
        pPara->m_nLineRule = kLineRuleFixedGap;
}

CUndoRedo* CMulTextObj::GetEditJournal() const
{
    return GetDocument() != nullptr ? GetUndoRedo(GetDocument()) : nullptr;
}

BOOL CMulTextObj::IsContentLocked() const
{
    return (GetStateFlags() & mul_text::kStateContentLocked) != 0 ? TRUE : FALSE;
}

BOOL CMulTextObj::IsAutoFormulaStyleOn() const
{
    const CDocData* pData = GetDocData();
    return pData != nullptr && pData->GetAutoFormulaStyle() != 0 ? TRUE : FALSE;
}

// A colour changes only a selection; the formulas inside it take the colour as a whole.
LONG CMulTextObj::OnColorRequest(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgColorRequest, wParam, lParam);
    int nStart = 0;
    int nCount = 0;
    if (!GetEditTarget(&nStart, &nCount) || nCount <= 0)
        return 0;
    RecordFormatChange(nStart, nCount, kFragColors | kFragObjects);
    ApplyColor(nStart, nCount, static_cast<COLORREF>(wParam));
    ForEachObjectIn(nStart, nCount, [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextColor, wParam, 0);
    });
    if (m_pState != nullptr)
        m_pState->Refresh(FALSE);
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
    ReportFormat();
    return 1;
}

// A slot's size follows its fonts: it lays out again and its formula measures itself anew.
LONG CMulTextObj::OnWholeTextFontResized(WPARAM wParam, LPARAM lParam)
{
    const LONG nResult = OnWholeTextFont(wParam, lParam);
    RestyleRange(0, GetLength());
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
    return nResult;
}

LONG CMulTextObj::OnPasteUnlocked(WPARAM wParam, LPARAM lParam)
{
    return IsContentLocked() ? 0 : OnPaste(wParam, lParam);
}

LONG CMulTextObj::OnExportAnsiUnlocked(WPARAM wParam, LPARAM lParam)
{
    return IsContentLocked() ? 0 : OnExportAnsi(wParam, lParam);
}

LONG CMulTextObj::OnExportUnicodeUnlocked(WPARAM wParam, LPARAM lParam)
{
    return IsContentLocked() ? 0 : OnExportUnicode(wParam, lParam);
}

// ---- the formula around the slot

namespace mul_text {

BOOL IsFormulaType(WORD wTypeId)
{
    return wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast ? TRUE : FALSE;
}

} // namespace mul_text

CMulTextObj* CMulTextObj::GetSlotBeside(bool bNext)
{
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (pParent == nullptr || !mul_text::IsFormulaType(pParent->GetTypeId()))
        return nullptr;
    const auto* pHost = dynamic_cast<const CSlotHost*>(pParent);
    return pHost != nullptr ? dynamic_cast<CMulTextObj*>(pHost->GetSlotBeside(this, bNext)) : nullptr;
}
