/*
 * Common behaviour of a formula: it owns a list of slots, drawable objects that hold its content,
 * and passes messages, input and drawing on to them. OnPreCreate has to run before OnCreate,
 * because the first slot is made from the document stored there. Mouse, keys and text go to the
 * current slot, which is the active child if it is in the list. When a slot's content changes, the
 * formula measures itself and then tells its parent, so a change travels outwards through nested
 * formulas. Decorations are drawn first and the slots over them.
 */
#include "formula/Equation.h"

#include <algorithm>
#include <cstdint>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "text/MulTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextEffectPainter.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNCREATE(CEquation, CDrawableObj)
BIND_OBJECT_TYPE(CEquation);

namespace equation {

constexpr UINT kMsgWriteTagged = 1154;
// Blocks typing, inserted text and the three edit keys below; the mouse and other keys still reach
// the slot.
constexpr UINT kStateLocked = 0x20000;
constexpr UINT kStateEditable = 0x10000;
constexpr UINT kIdsFormulaName = 1855;
constexpr UINT kVkBack = 8;
constexpr UINT kVkReturn = 13;
constexpr UINT kVkDelete = 46;

} // namespace equation

// The signature has to match the parameters of the handler: l_l passes only LPARAM, l_wl both
// values, l_v none. Several messages share a handler, so a change in OnWriteTagged, for instance,
// affects both messages that lead to it.
BEGIN_OBJECT_MESSAGE_MAP(CEquation, CDrawableObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kMsgTextDestroy, kObjSig_l_v, OnDestroy)
    ON_OBJECT_MESSAGE(kMsgTextActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgTextCopy, kObjSig_l_wl, OnWriteTagged)
    ON_OBJECT_MESSAGE(equation::kMsgWriteTagged, kObjSig_l_wl, OnWriteTagged)
    ON_OBJECT_MESSAGE(kMsgCaretAfterObject, kObjSig_l_wl, OnCaretForward)
    ON_OBJECT_MESSAGE(kMsgCaretBeforeObject, kObjSig_l_wl, OnCaretBackward)
    ON_OBJECT_MESSAGE(kMsgCaretNextRowFromObject, kObjSig_l_wl, OnCaretDown)
    ON_OBJECT_MESSAGE(kMsgCaretPrevRowFromObject, kObjSig_l_wl, OnCaretUp)
    ON_OBJECT_MESSAGE(kMsgCaretToStart, kObjSig_l_wl, OnEnterAtStart)
    ON_OBJECT_MESSAGE(kMsgCaretToEnd, kObjSig_l_wl, OnEnterAtEnd)
    ON_OBJECT_MESSAGE(kMsgCollectFonts, kObjSig_l_wl, OnForwardToSlots)
    ON_OBJECT_MESSAGE(kMsgCollectColors, kObjSig_l_wl, OnForwardToSlots)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnActiveSlotFormat)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnActiveSlotFormat)
    ON_OBJECT_MESSAGE(kMsgLineSpacingRequest, kObjSig_l_wl, OnEverySlotFormat)
    ON_OBJECT_MESSAGE(kMsgCharSpacingRequest, kObjSig_l_wl, OnEverySlotFormat)
    ON_OBJECT_MESSAGE(kMsgAlignmentRequest, kObjSig_l_wl, OnEverySlotFormat)
    ON_OBJECT_MESSAGE(kMsgSpreadRequest, kObjSig_l_wl, OnEverySlotFormat)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnWholeTextFont)
    ON_OBJECT_MESSAGE(kMsgWholeTextColor, kObjSig_l_wl, OnWholeTextColor)
    ON_OBJECT_MESSAGE(kMsgGetParagraphFormat, kObjSig_l_wl, OnParagraphFormat)
    ON_OBJECT_MESSAGE(kMsgParagraphDialog, kObjSig_l_wl, OnParagraphFormat)
    ON_OBJECT_MESSAGE(kMsgFontDialog, kObjSig_l_wl, OnActiveSlotFormat)
    ON_OBJECT_MESSAGE(kMsgWholeTextFontDialog, kObjSig_l_wl, OnWholeTextFormat)
    ON_OBJECT_MESSAGE(kMsgGetTextState, kObjSig_l_wl, OnGetTextState)
    ON_OBJECT_MESSAGE(kMsgFindObjectById, kObjSig_l_wl, OnFindObjectById)
    ON_OBJECT_MESSAGE(kMsgInsertSymbol, kObjSig_l_wl, OnInsertSymbol)
END_OBJECT_MESSAGE_MAP()

int EquationRuleThickness(int nLineHeight)
{
    // The steps are tested from the largest down, and only this one excludes its limit: 4097 gives
    // 50, 4096 and 2048 give 40, 2047 gives 30. Heights below 480 give 10.
    if (nLineHeight > 4096)
        return 50;
    if (nLineHeight >= 2048)
        return 40;
    if (nLineHeight >= 1024)
        return 30;
    if (nLineHeight >= 720)
        return 20;
    if (nLineHeight >= 480)
        return 15;
    return 10;
}

// A formula shows no resize or rotation handles of its own.
CEquation::CEquation()
{
    SetCapabilities(0);
    ModifyFlags(0, equation::kStateEditable);
}

// OnDestroy may have emptied the list already; DestroySlots then finds no slot to destroy a second
// time.
CEquation::~CEquation()
{
    DestroySlots();
}

BOOL CEquation::OnPreCreate(OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->pDoc == nullptr)
        return FALSE;
    m_pDocument = pCreate->pDoc;
    // The formula follows the style switch of the document it belongs to, whose data outlives
    // it; the data of another open document could go first.
    CDocData* pData = pCreate->pDoc->GetDocData();
    // Kept only while the document's style switch is on, so a null pointer also means that the
    // formula doesn't follow the styles.
    m_pStyleDocData = pData->GetAutoFormulaStyle() != 0 ? pData : nullptr;
    const auto* pDoc = dynamic_cast<const CQLDoc*>(pCreate->pDoc);
    // The document's font colour needs both the switch and a CQLDoc; otherwise the colour is 0,
    // which is black.
    m_crColor = m_pStyleDocData != nullptr && pDoc != nullptr ? pDoc->GetFontColor() : 0;
    return TRUE;
}

void CEquation::GetDisplayName(CString& strName) const
{
    CString strFormula;
    strFormula.LoadString(equation::kIdsFormulaName);
    strName.Format(u"%s %d", static_cast<LPCWSTR>(strFormula), GetObjectId());
}

// ---- slots

CDrawableObj* CEquation::GetSlot(int nIndex) const
{
    // Answers null outside the list, and GetNextSlot relies on that after the last slot.
    if (nIndex < 0 || nIndex >= GetSlotCount())
        return nullptr;
    return m_arrSlots[static_cast<size_t>(nIndex)];
}

int CEquation::IndexOfSlot(const CDrawableObj* pSlot) const
{
    const auto it = std::find(m_arrSlots.begin(), m_arrSlots.end(), pSlot);
    return it == m_arrSlots.end() ? -1 : static_cast<int>(it - m_arrSlots.begin());
}

CDrawableObj* CEquation::GetNextSlot(const CDrawableObj* pSlot) const
{
    const int nIndex = IndexOfSlot(pSlot);
    // The test for -1 matters: an unknown slot would otherwise give index 0, and with it the first
    // slot.
    return nIndex < 0 ? nullptr : GetSlot(nIndex + 1);
}

CDrawableObj* CEquation::GetPreviousSlot(const CDrawableObj* pSlot) const
{
    const int nIndex = IndexOfSlot(pSlot);
    // Covers the first slot and an unknown one alike, as neither has a predecessor.
    return nIndex <= 0 ? nullptr : GetSlot(nIndex - 1);
}

// The formula takes ownership: DestroySlots destroys what is added here. Null is ignored, so the
// list holds no null entries.
void CEquation::AddSlot(CDrawableObj* pSlot)
{
    if (pSlot == nullptr)
        return;
    pSlot->SetParent(this);
    m_arrSlots.push_back(pSlot);
}

void CEquation::DestroySlots()
{
    // Cleared first, so the active child never points to a slot that is being destroyed.
    SetActiveChild(nullptr);
    for (CDrawableObj* pSlot : m_arrSlots)
        DestroyDrawableObject(pSlot);
    m_arrSlots.clear();
}

// A percentage of 0 means a slot without scaling, not an empty one.
CDrawableObj* CEquation::NewTextSlot(int nPercent)
{
    return nPercent != 0 ? CreateMulTextObjScaled(GetDocument(), nPercent) : CreateMulTextObj(GetDocument());
}

BOOL CEquation::IsLocked() const
{
    return (GetStateFlags() & equation::kStateLocked) != 0 ? TRUE : FALSE;
}

// An active child that is not in the slot list doesn't count, so the input methods below get null
// for it and do nothing.
CDrawableObj* CEquation::GetCurrentSlot() const
{
    CDrawableObj* pChild = GetActiveChild();
    return IndexOfSlot(pChild) >= 0 ? pChild : nullptr;
}

// Slots that are not CMulTextObj are passed over; with no text slot the answer is 0.
int CEquation::GetMaxFontHeight() const
{
    int nMax = 0;
    for (CDrawableObj* pSlot : m_arrSlots) {
        if (auto* pText = dynamic_cast<CMulTextObj*>(pSlot))
            nMax = std::max(nMax, pText->GetMaxFontSize());
    }
    return nMax;
}

// ---- lifecycle messages

LONG CEquation::OnCreate(LPARAM lParam)
{
    // -1 reports failure, from the base class or from the creation of the slot. The single slot
    // made here is made active at once, so input has a target.
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    CDrawableObj* pSlot = NewTextSlot(0);
    if (pSlot == nullptr)
        return -1;
    AddSlot(pSlot);
    SetActiveChild(pSlot);
    return 0;
}

LONG CEquation::OnDestroy()
{
    DestroySlots();
    return 0;
}

LONG CEquation::OnActivate(WPARAM wParam, LPARAM lParam)
{
    // A slot that was current before is kept, so the caret comes back to it; the first slot is
    // taken only when there is none.
    if (lParam != 0 && GetCurrentSlot() == nullptr && GetFirstSlot() != nullptr)
        SetActiveChild(GetFirstSlot());
    // A template just put into a text has never been measured: it takes its size, and the text
    // its room, before the caret goes into a slot.
    RECT rc{};
    GetBounds(&rc);
    if (lParam != 0 && ::IsRectEmpty(&rc))
        OnContentChanged(nullptr);
    // Leaving the formula (lParam 0) is passed to the same slot, which stays the current one.
    if (CDrawableObj* pSlot = GetCurrentSlot())
        ActivateObject(pSlot, reinterpret_cast<void*>(wParam), lParam != 0 ? TRUE : FALSE);
    return 0;
}

LONG CEquation::OnWriteTagged(WPARAM wParam, LPARAM /*lParam*/)
{
    auto* pArchive = reinterpret_cast<CArchive*>(wParam);
    if (pArchive == nullptr)
        return 0;
    // The answer of 1 tells the sender that the formula was written; without an archive it is 0.
    WriteTagged(*pArchive);
    return 1;
}

// ---- drawable slots

void CEquation::ImportDocTables(void* pSourceTables)
{
    if (pSourceTables == nullptr)
        return;
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->ImportDocTables(pSourceTables);
}

void CEquation::OnContentChanged(CDrawableObj* /*pChild*/)
{
    // Measured before the parent is told, so that the parent works with the new size. A parent
    // that is not a drawable object ends the chain.
    MeasureLayout();
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
}

void CEquation::ResetEditState()
{
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->ResetEditState();
    // The slots are reset first because the measuring depends on them. Unlike OnContentChanged,
    // this doesn't tell the parent.
    MeasureLayout();
}

// Passes the request to the slots and leaves the formula's own measurements as they are.
void CEquation::RecalcLayout()
{
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->RecalcLayout();
}

void CEquation::SetPageIndex(int nPageIndex)
{
    CDrawableObj::SetPageIndex(nPageIndex);
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->SetPageIndex(nPageIndex);
}

void CEquation::PlaceInRect(RECT rc)
{
    // The bounds are taken as given, without measuring. For the centre below, two edges at
    // 2000000000 add up to 4000000000, which a 32-bit LONG cannot hold.
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    // The centre in 64 bits: a stored rectangle may reach the ends of the coordinate range.
    SetRotationCentre(POINT{static_cast<LONG>((std::int64_t(rc.left) + rc.right) / 2),
                            static_cast<LONG>((std::int64_t(rc.top) + rc.bottom) / 2)});
}

// ---- input, forwarded to the active slot

BOOL CEquation::OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    // The mouse methods work alike: the slot's answer is returned, or FALSE when there is no
    // current slot.
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnLButtonDown(wFlags, x, y) : FALSE;
}

BOOL CEquation::OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnLButtonUp(wFlags, x, y) : FALSE;
}

BOOL CEquation::OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnLButtonDblClk(wFlags, x, y) : FALSE;
}

BOOL CEquation::OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnMouseMove(wFlags, x, y) : FALSE;
}

BOOL CEquation::OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnRButtonDown(wFlags, x, y) : FALSE;
}

BOOL CEquation::OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags)
{
    const BOOL bEditKey = wKey == equation::kVkBack || wKey == equation::kVkReturn || wKey == equation::kVkDelete;
    // Arrow keys and the like pass, so the caret can still move through a locked formula.
    if (IsLocked() && bEditKey)
        return FALSE;
    CDrawableObj* pSlot = GetCurrentSlot();
    return pSlot != nullptr ? pSlot->OnKeyDown(wKey, lCount, lFlags) : FALSE;
}

BOOL CEquation::OnChar(UINT nChar)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    if (IsLocked() || pSlot == nullptr)
        return FALSE;
    // Sent as an object message, whose nonzero answer means that the slot took the character.
    return pSlot->SendObjectMessage(kMsgTypeChar, nChar, 0) != 0 ? TRUE : FALSE;
}

BOOL CEquation::InsertText(const WCHAR* pszText, int nCount)
{
    CDrawableObj* pSlot = GetCurrentSlot();
    if (IsLocked() || pSlot == nullptr)
        return FALSE;
    // The text pointer and the count travel in the two message parameters, so the slot has to be
    // done with the text, or have copied it, before the caller releases it.
    return pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount) != 0 ? TRUE : FALSE;
}

// ---- drawing

void CEquation::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // The member itself is changed for monochrome output because decorations take their pen colour
    // from it, as the chemical bonds do. It is put back below, so the stored colour survives the
    // drawing.
    const COLORREF crStored = m_crColor;
    if (IsMonochromeDrawing())
        m_crColor = 0;
    // Decorations start from left alignment and black text whatever the caller had set; both
    // settings are restored before the slots draw.
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    DrawDecorations(pDC, pMapper, nFlags);
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
    m_crColor = crStored;
    // Drawn last, so the content lies over the decorations and a filled shape such as the ring
    // cannot hide it.
    for (CDrawableObj* pSlot : m_arrSlots)
        pSlot->Draw(pDC, pMapper, nFlags);
}
