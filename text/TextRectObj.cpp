// The text frame's construction, its inner text, its border and fill and its object messages.

#include "text/TextRectObj.h"

#include <algorithm>
#include <cstring>

#include "framework/ObjCreate.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNCREATE(CTextRectObj, CDrawableObj)

BEGIN_OBJECT_MESSAGE_MAP(CTextRectObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kMsgTextDestroy, kObjSig_l_v, OnDestroy)
    ON_OBJECT_MESSAGE(kMsgTextActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgGetTextState, kObjSig_l_wl, OnGetTextState)
    ON_OBJECT_MESSAGE(kMsgGetParagraphFormat, kObjSig_l_wl, OnGetParagraphFormat)
    ON_OBJECT_MESSAGE(kMsgParagraphDialog, kObjSig_l_wl, OnParagraphDialog)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnFontRequest)
    ON_OBJECT_MESSAGE(kMsgFontDialog, kObjSig_l_wl, OnFontDialog)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnColorRequest)
    ON_OBJECT_MESSAGE(kMsgCharSpacingRequest, kObjSig_l_wl, OnCharSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgLineSpacingRequest, kObjSig_l_wl, OnLineSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgAlignmentRequest, kObjSig_l_wl, OnAlignmentRequest)
    ON_OBJECT_MESSAGE(kMsgSpreadRequest, kObjSig_l_wl, OnSpreadRequest)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnWholeTextFont)
    ON_OBJECT_MESSAGE(kMsgWholeTextColor, kObjSig_l_wl, OnWholeTextColor)
    ON_OBJECT_MESSAGE(kMsgFindObjectById, kObjSig_l_l, FindObjectById)
    ON_OBJECT_MESSAGE(kMsgInsertSymbol, kObjSig_l_wl, OnInsertSymbol)
    ON_OBJECT_MESSAGE(kMsgCaretToStart, kObjSig_l_wl, OnCaretToStart)
    ON_OBJECT_MESSAGE(kMsgCaretToEnd, kObjSig_l_wl, OnCaretToEnd)
    ON_OBJECT_MESSAGE(kMsgGetAlignment, kObjSig_l_v, OnGetAlignment)
    ON_OBJECT_MESSAGE(kMsgBulletRequest, kObjSig_l_wl, OnBulletRequest)
END_OBJECT_MESSAGE_MAP()

namespace text_rect {

// State flag of every text frame.
constexpr UINT kTextFrameState = 0x10000;
// The margins in tenths of a millimetre: left, right, top, bottom.
constexpr int kMarginTenthsMm[4] = {20, 20, 10, 10};
constexpr int kUnitsPerInch = 1024;
constexpr int kTenthsMmPerInch = 254;
// The size of LineAttr in DWORDs, checked at compile time in SetFrameStyle.
constexpr int kLineStyleWords = 9;

} // namespace text_rect

// Makes no inner text yet, since that needs a document. MulDiv rounds to the nearest unit: 20
// tenths of a millimetre become 20 * 1024 / 254 = 81 units and 10 become 40.
CTextRectObj::CTextRectObj()
{
    m_nStateFlags |= text_rect::kTextFrameState;
    SetCapabilities(kObjCapsTextFrame);
    for (int i = 0; i < 4; ++i)
        m_arrMargins[i] = ::MulDiv(text_rect::kMarginTenthsMm[i], text_rect::kUnitsPerInch, text_rect::kTenthsMmPerInch);
}

CTextRectObj::~CTextRectObj()
{
    DestroyInnerText();
}

void CTextRectObj::GetDisplayName(CString& strName) const
{
    CString strFrame;
    strFrame.LoadString(IDS_TEXT_FRAME_NAME);
    strName.Format(u"%s %d", strFrame.GetString(), GetObjectId());
}

// ---- the inner text

CTextEditObj* CTextRectObj::CreateInnerText()
{
    return dynamic_cast<CTextEditObj*>(CreateTextEditObj(GetDocument()));
}

void CTextRectObj::DestroyInnerText()
{
    if (m_pText != nullptr)
        DestroyDrawableObject(m_pText);
    // The pointer and the active child are both cleared, so neither is left naming the destroyed
    // text. A second call finds null and destroys nothing.
    m_pText = nullptr;
    SetActiveChild(nullptr);
}

// Makes the text at first need and answers null while there is no document. A failed creation
// leaves m_pText null, so the next call tries again.
CTextEditObj* CTextRectObj::GetInnerText()
{
    if (m_pText != nullptr || GetDocument() == nullptr)
        return m_pText;
    m_pText = CreateInnerText();
    if (m_pText != nullptr) {
        m_pText->SetParent(this);
        m_pText->SetPageIndex(GetPageIndex());
        SetActiveChild(m_pText);
        // Comes last, so that the text has its parent and page by the time it is given its
        // rectangle.
        m_pText->PlaceInRect(GetTextRect());
    }
    return m_pText;
}

void CTextRectObj::SetPageIndex(int nPageIndex)
{
    CDrawableObj::SetPageIndex(nPageIndex);
    // Uses the member and not GetInnerText, so that a change of page does not create a text; one
    // made later takes the frame's page itself.
    if (m_pText != nullptr)
        m_pText->SetPageIndex(nPageIndex);
}

// Only the direct parent counts: a frame nested in another object on a page answers FALSE.
BOOL CTextRectObj::IsOnPage() const
{
    const auto* pParent = dynamic_cast<const CDrawableObj*>(GetParent());
    return pParent != nullptr && pParent->GetTypeId() == kTypeIdPageContainer;
}

// ---- border and fill

void CTextRectObj::SetFrameStyle(const DWORD* pLineWords, COLORREF crFill)
{
    static_assert(sizeof(LineAttr) == text_rect::kLineStyleWords * sizeof(DWORD));
    // Copies raw words, so pLineWords must point to nine DWORDs laid out as LineAttr; it is not
    // tested for null.
    std::memcpy(static_cast<void*>(&m_line), pLineWords, sizeof(LineAttr));
    SetFillColor(crFill);
    Relayout(TRUE);
}

// Unlike SetFrameStyle, starts no new layout. A null pointer leaves the fill as it was.
void CTextRectObj::SetFillStyle(const SFillStyle* pFill)
{
    if (pFill != nullptr)
        m_fill = *pFill;
}

// The value -1 stands for no fill. It changes only the type, so the last colour stays stored in
// m_fill.
void CTextRectObj::SetFillColor(COLORREF crFill)
{
    if (crFill == static_cast<COLORREF>(-1)) {
        m_fill.nType = kFillNone;
        return;
    }
    m_fill.nType = kFillSolid;
    m_fill.crColor = crFill;
    m_fill.nValue = 0;
}

// The counterpart of SetFillColor: -1 when there is no fill, even though a colour may still be
// stored.
COLORREF CTextRectObj::GetFillColor()
{
    return m_fill.nType == kFillNone ? static_cast<COLORREF>(-1) : m_fill.crColor;
}

// ---- messages

LONG CTextRectObj::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    // Drops a text made before this message, so that the frame starts with a fresh one.
    DestroyInnerText();
    if (GetInnerText() == nullptr)
        return -1;
    LineAttr line;
    // Starts from the current fill, and both members are replaced only when the site reports
    // success.
    SFillStyle fill = m_fill;
    if (GetTextDocSite()->GetDefaultFrameStyle(GetDocument(), &line, &fill)) {
        m_line = line;
        m_fill = fill;
    }
    // A new box shows no border, but keeps the default colour and width for when one is chosen.
    m_line.byDashType = kDashNone;
    return 0;
}

// The destructor destroys the text too, which does no harm after this, as the pointer is null by
// then.
LONG CTextRectObj::OnDestroy()
{
    DestroyInnerText();
    return 0;
}

LONG CTextRectObj::OnActivate(WPARAM wParam, LPARAM lParam)
{
    OpenOrClose(reinterpret_cast<CTextViewSite*>(wParam), lParam != 0);
    return 0;
}

// Goes through GetInnerText, so even a request to close creates the text when there is none yet.
void CTextRectObj::OpenOrClose(CTextViewSite* pView, BOOL bOn)
{
    if (CTextEditObj* pText = GetInnerText())
        pText->SendObjectMessage(kMsgTextActivate, reinterpret_cast<WPARAM>(pView), bOn);
}

// The request is two values, the id in the first and the found object in the second. The search
// covers the inner text itself, then what lies inside it, and does not create a text.
LONG CTextRectObj::FindObjectById(LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr || m_pText == nullptr)
        return FALSE;
    if (m_pText->GetObjectId() == static_cast<LONG>(pRequest[0])) {
        pRequest[1] = reinterpret_cast<LONG_PTR>(m_pText);
        return TRUE;
    }
    // Cleared first because success is read from this slot and not from the message's answer; an
    // old value would pass for a find.
    pRequest[1] = 0;
    m_pText->SendObjectMessage(kMsgFindObjectById, 0, lParam);
    return pRequest[1] != 0 ? TRUE : FALSE;
}

// Creates the inner text if needed; 0 is the answer when there is none, and can also be the text's
// own.
LONG CTextRectObj::RelayToText(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CTextEditObj* pText = GetInnerText();
    return pText != nullptr ? pText->SendObjectMessage(nMessage, wParam, lParam) : 0;
}

// Answers TRUE whatever the text replied, even when there was no text to take the message.
LONG CTextRectObj::RelayAndConfirm(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    RelayToText(nMessage, wParam, lParam);
    return TRUE;
}

// Turns editing on before the caret moves. The caller's lParam is dropped and the frame itself is
// passed in its place.
LONG CTextRectObj::OnCaretToStart(WPARAM wParam, LPARAM /*lParam*/)
{
    SetEditing(TRUE);
    return RelayToText(kMsgCaretToStart, wParam, reinterpret_cast<LPARAM>(this));
}

// The mirror of OnCaretToStart, with the same order and the same substitution of lParam.
LONG CTextRectObj::OnCaretToEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    SetEditing(TRUE);
    return RelayToText(kMsgCaretToEnd, wParam, reinterpret_cast<LPARAM>(this));
}
