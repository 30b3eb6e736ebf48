// Keys, typed characters and the messages the view looks at before they are dispatched.

#include "view/QLView.h"

#include <string>
#include <vector>

#include "app/InternationalKeyProcess.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "platform/base/CodePage.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/ObjectTool.h"
#include "view/QLViewSites.h"

namespace qlview_keys {

constexpr WORD kLangChinese = 0x04;
constexpr WORD kLangJapanese = 0x11;
constexpr WORD kLangKorean = 0x12;
constexpr WORD kPrimaryLanguageMask = 0x3FF;
constexpr UINT kFirstPrintable = 0x20;
constexpr UINT kLastSingleByte = 0x7F;
// Lead and trail bytes of a double-byte layout are bytes; anything above arrives as a whole
// UTF-16 unit and is typed as it stands.
constexpr UINT kLastByte = 0xFF;
// Keyboard structures' bounds grow by this much on each side when their label changes.
constexpr int kLabelInvalidateMargin = 500;
// The face of composed accented letters.
constexpr const WCHAR* kComposedLetterFace = u"Times New Roman";

// One lead byte for every view: a double-byte character may begin in one and end in another.
BYTE g_byLeadByte = 0;

// Keys that type into the selected object, or do nothing outside it: letters, digits, the space
// and punctuation, and BackSpace. The plus and minus keys are left out, as they step a board's
// constants.
constexpr UINT kKeyBackspace = 0x08;
constexpr UINT kKeySpace = 0x20;
constexpr UINT kFirstNumpadDigit = 0x60;
constexpr UINT kLastNumpadDigit = 0x69;
constexpr UINT kKeyOemPlus = 0xBB;
constexpr UINT kKeyOemMinus = 0xBD;
constexpr UINT kFirstOemKey = 0xBA;
constexpr UINT kLastOemKey = 0xDF;

BOOL IsTypingKey(UINT nKey)
{
    const bool bLetterOrDigit = (nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9') ||
                                (nKey >= kFirstNumpadDigit && nKey <= kLastNumpadDigit);
    const bool bPunctuation = nKey >= kFirstOemKey && nKey <= kLastOemKey && nKey != kKeyOemPlus && nKey != kKeyOemMinus;
    return bLetterOrDigit || bPunctuation || nKey == kKeySpace || nKey == kKeyBackspace ? TRUE : FALSE;
}

// Sets a flag for the length of a scope and gives it back after, also when typing recurses.
class CTypingScope {
public:
    CTypingScope(BOOL& bFlag, BOOL bTyping) : m_bFlag(bFlag), m_bBefore(bFlag) { m_bFlag = bTyping; }
    ~CTypingScope() { m_bFlag = m_bBefore; }
    CTypingScope(const CTypingScope&) = delete;
    CTypingScope& operator=(const CTypingScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bBefore;
};

} // namespace qlview_keys

BOOL IsDoubleByteLayout(HKL hLayout)
{
    const auto nLayout = reinterpret_cast<ULONG_PTR>(hLayout);
    const WORD wLanguage = static_cast<WORD>((nLayout >> 16) & qlview_keys::kPrimaryLanguageMask);
    return wLanguage == qlview_keys::kLangChinese || wLanguage == qlview_keys::kLangJapanese
                   || wLanguage == qlview_keys::kLangKorean
               ? TRUE
               : FALSE;
}

BYTE CQLView::GetPendingLeadByte()
{
    return qlview_keys::g_byLeadByte;
}

UINT CQLView::CurrentModifiers()
{
    UINT nModifiers = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        nModifiers |= kToolModifierCtrl;
    if (::GetKeyState(VK_SHIFT) < 0)
        nModifiers |= kToolModifierShift;
    if (::GetKeyState(VK_MENU) < 0)
        nModifiers |= kToolModifierAlt;
    return nModifiers;
}

CDrawableObj* CQLView::GetLabelEditingStructure() const
{
    CDrawableObj* pOnly = GetOnlySelected();
    if (pOnly == nullptr || pOnly->GetTypeId() != kTypeIdChemStructure)
        return nullptr;
    return GetChemLabelSite()->IsEditingLabel(pOnly) ? pOnly : nullptr;
}

void CQLView::InvalidateAroundLabel(const RECT& rcBefore, CDrawableObj* pStructure)
{
    RECT rcOld = rcBefore;
    RECT rcNew = pStructure->GetBoundsRect();
    ::InflateRect(&rcOld, qlview_keys::kLabelInvalidateMargin, qlview_keys::kLabelInvalidateMargin);
    ::InflateRect(&rcNew, qlview_keys::kLabelInvalidateMargin, qlview_keys::kLabelInvalidateMargin);
    RECT rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &rcNew);
    rcUnion = LogicalToPagePixels(rcUnion, pStructure->GetPageIndex());
    PageToClientRects(&rcUnion, 1);
    InvalidateRect(&rcUnion, /*bErase=*/TRUE);
}

void CQLView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT /*nFlags*/)
{
    const UINT nModifiers = CurrentModifiers();
    if (nChar == VK_CONTROL && m_pCurrentTool == &m_createTool && ::GetCapture() == m_hWnd)
        return;
    if (CDrawableObj* pStructure = GetLabelEditingStructure()) {
        const RECT rcBefore = pStructure->GetBoundsRect();
        if (pStructure->OnKeyDown(nChar, nRepCnt, nModifiers)) {
            InvalidateAroundLabel(rcBefore, pStructure);
            return;
        }
    }
    if (m_pMotionPaths->OnKeyDown(nChar, nRepCnt, nModifiers))
        return;
    if (nChar >= VK_PRIOR && nChar <= VK_DOWN)
        CloseTypingEntry();
    if (nChar == VK_INSERT) {
        if (CQLDoc* pDoc = GetQLDocument())
            pDoc->ToggleInsertMode();
        return;
    }
    // A letter or digit goes on as a character into the object typed into, which is all it can
    // change; any other key may move, remove or leave the selection.
    const BOOL bTypingKey = qlview_keys::IsTypingKey(nChar) && (nModifiers & ~kToolModifierShift) == 0;
    qlview_keys::CTypingScope typing(m_bTyping, bTypingKey);
    const TYPEDPAGEBOUNDS before = GetTypedPageBounds();
    if (m_pCurrentTool->OnKeyDown(nChar, nRepCnt, nModifiers)) {
        if (!bTypingKey || !InvalidateTypedObject(nullptr))
            Invalidate(/*bErase=*/TRUE);
        if (CQLDoc* pDoc = GetQLDocument())
            pDoc->UpdateAllViews(this, kHintTyped);
        InvalidateObjectsTheKeyMoved(before);
    }
}

void CQLView::OnChar(UINT nChar, UINT nRepCnt, UINT /*nFlags*/)
{
    const BOOL bDoubleByte = IsDoubleByteLayout(::GetKeyboardLayout(0));
    if (CDrawableObj* pStructure = GetLabelEditingStructure()) {
        const RECT rcBefore = pStructure->GetBoundsRect();
        pStructure->OnChar(nChar);
        InvalidateAroundLabel(rcBefore, pStructure);
        return;
    }
    if (nChar >= qlview_keys::kFirstPrintable) {
        if (nChar <= qlview_keys::kLastSingleByte || nChar > qlview_keys::kLastByte || !bDoubleByte) {
            TypeCharacter(static_cast<WCHAR>(nChar), nRepCnt);
        } else if (qlview_keys::g_byLeadByte == 0) {
            qlview_keys::g_byLeadByte = static_cast<BYTE>(nChar);
        } else {
            const char szBytes[2] = {static_cast<char>(qlview_keys::g_byLeadByte), static_cast<char>(nChar)};
            qlview_keys::g_byLeadByte = 0;
            WCHAR ch = 0;
            // A pair that names no character of the code page types nothing.
            if (::MultiByteToWideChar(CP_ACP, 0, szBytes, 2, &ch, 1) == 1 && ch != 0)
                TypeCharacter(ch, nRepCnt);
        }
    }
    RefreshSizeStatus();
}

void CQLView::TypeCharacter(WCHAR ch, UINT nRepeat)
{
    qlview_keys::CTypingScope typing(m_bTyping, TRUE);
    const TYPEDPAGEBOUNDS before = GetTypedPageBounds();
    if (nRepeat > 1) {
        const std::vector<WCHAR> arrText(nRepeat, ch);
        m_pCurrentTool->OnChars(arrText.data(), static_cast<int>(nRepeat));
    } else {
        m_pCurrentTool->OnChar(ch);
    }
    AfterTyping();
    InvalidateObjectsTheKeyMoved(before);
    qlview_keys::g_byLeadByte = 0;
}

void CQLView::AfterTyping()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    pDoc->SetModifiedFlag(TRUE);
    pDoc->UpdateAllViews(nullptr, kHintTyped);
}

void CQLView::RefreshSizeStatus()
{
    m_selectTool.UpdateSizeStatus();
}

BOOL CQLView::PreTranslateMessage(MSG* pMsg)
{
    // The show runner's input filter sees every message first.
    if (GetMainFrameServices().TranslateShowInput(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && InsertComposedKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    if (pMsg->message == WM_PAINT) {
        CQLDoc* pDoc = GetQLDocument();
        if (pDoc != nullptr && !pDoc->IsReady())
            return TRUE;
    }
    return CPageView::PreTranslateMessage(pMsg);
}

BOOL CQLView::InsertComposedKey(UINT nVirtKey)
{
    WCHAR ch = 0;
    BYTE nCharset = 0;
    if (GetInternationalKeyProcess()->TranslateKey(nVirtKey, &ch, &nCharset) != CInternationalKeyProcess::Composed)
        return FALSE;
    const int nSelected = m_selectTool.GetSelectedCount();
    const BOOL bDrawingMode = m_selectTool.IsDrawingMode();
    if (nSelected == 0 && bDrawingMode)
        return FALSE;
    SYMBOLRECORD symbol;
    symbol.nChar = ch;
    std::char_traits<WCHAR>::copy(symbol.szFace, qlview_keys::kComposedLetterFace,
                                  std::char_traits<WCHAR>::length(qlview_keys::kComposedLetterFace));
    symbol.nCharset = nCharset;
    CDrawableObj* pTarget = nullptr;
    if (nSelected == 0)
        pTarget = m_pPageContainer;
    else if (nSelected == 1 && m_selectTool.GetSelected(0)->AcceptsTextFormat())
        pTarget = m_selectTool.GetSelected(0);
    if (pTarget != nullptr)
        pTarget->SendObjectMessage(kObjMsgInsertSymbol, 0, reinterpret_cast<LPARAM>(&symbol));
    if (CQLDoc* pDoc = GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}
