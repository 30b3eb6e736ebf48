// Typing a label in place: the caret, the selection, the script codes and the keys.

#include <algorithm>
#include <cstdlib>

#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDTextIF.h"
#include "framework/DrawableObjView.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace chem_text_edit {

constexpr UINT kCharBackspace = 8;
constexpr UINT kCharEnter = 13;
constexpr UINT kCharEscape = 27;
constexpr int kCaretWidth = 2;

// Automatic coding drops digits only: the '2' of "H2O" becomes a subscript, the letters stay
// level. An unknown code falls back to normal, so kScriptAuto itself does not come out of here.
WCHAR CodeFor(WCHAR ch, int nCode)
{
    if (nCode == kScriptAuto)
        return ch >= u'0' && ch <= u'9' ? kScriptSub : kScriptNormal;
    return nCode == kScriptSuper || nCode == kScriptSub ? static_cast<WCHAR>(nCode) : kScriptNormal;
}

} // namespace chem_text_edit

void CCDTextIF::SetEditing(BOOL bOn)
{
    m_nAnchor = m_nCaret = 0;
    const HWND hWnd = GetObjectViewLink()->GetViewWindow();
    if (bOn) {
        m_bEditing = TRUE;
        m_nCurrentScript = kScriptAuto;
        MakeFonts(nullptr);
        if (hWnd != nullptr) {
            ::CreateCaret(hWnd, nullptr, chem_text_edit::kCaretWidth, m_nFontZoom);
            ::ShowCaret(hWnd);
        }
        UpdateBounds();
        return;
    }
    // Ending twice stops here. Windows keeps one caret per message queue, so a label that is not
    // being edited must not destroy it.
    if (!m_bEditing)
        return;
    m_bEditing = FALSE;
    if (hWnd != nullptr) {
        ::HideCaret(hWnd);
        ::DestroyCaret();
    }
    UpdateBounds();
    if (m_pCollect != nullptr)
        m_pCollect->UpdateBounds();
}

void CCDTextIF::SetScript(int nFrom, int nTo, int nCode)
{
    nFrom = std::clamp(nFrom, 0, m_strCodes.GetLength());
    // The lower bound is nFrom, so a reversed range such as 5 to 2 becomes empty. The loop indexes
    // the text by the codes' length, which relies on both strings being equally long.
    nTo = std::clamp(nTo, nFrom, m_strCodes.GetLength());
    for (int i = nFrom; i < nTo; ++i)
        m_strCodes.SetAt(i, chem_text_edit::CodeFor(m_strText[i], nCode));
}

BOOL CCDTextIF::ApplyScriptToSelection(int nCode)
{
    if (m_nAnchor == m_nCaret)
        return FALSE;
    SetScript(std::min(m_nAnchor, m_nCaret), std::max(m_nAnchor, m_nCaret), nCode);
    UpdateBounds();
    return TRUE;
}

int CCDTextIF::GetSelectionScript() const
{
    if (m_nAnchor == m_nCaret)
        return m_nCurrentScript;
    const int nFrom = std::min(m_nAnchor, m_nCaret);
    const int nTo = std::max(m_nAnchor, m_nCaret);
    // A selection with mixed codes reports normal, the same answer as one that is normal
    // throughout.
    for (int i = nFrom + 1; i < nTo; ++i) {
        if (m_strCodes[i] != m_strCodes[nFrom])
            return kScriptNormal;
    }
    return m_strCodes[nFrom];
}

void CCDTextIF::SetCaret(int nPos, BOOL bExtend)
{
    nPos = std::clamp(nPos, 0, m_strText.GetLength());
    const BOOL bMoved = nPos != m_nCaret;
    m_nCaret = nPos;
    if (!bExtend)
        m_nAnchor = nPos;
    // The typing script follows the character left of the caret, but only after a real move;
    // pressing Home at position 0 keeps a script already chosen. InsertChar advances the caret
    // without this, so automatic coding lasts while typing.
    if (bMoved)
        m_nCurrentScript = nPos > 0 ? m_strCodes[nPos - 1] : kScriptNormal;
}

// Measured run by run from the head's left edge, which is where an edited label starts.
int CCDTextIF::CaretFromPoint(POINT pt)
{
    if (m_pAtom == nullptr)
        return 0;
    const ChemLabelLayout layout = Measure(nullptr, nullptr);
    POINT ptDevice = pt;
    ToDevice(nullptr, &ptDevice, 1);
    const int x = ptDevice.x - (AtomDevicePoint(nullptr).x + layout.rcHead.left);
    if (x < 0)
        return 0;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (int i = 1; i <= m_strText.GetLength(); ++i) {
        // Whole prefixes are measured with their codes, so script sizes count. With prefix widths
        // 10, 18 and 28, x = 12 first falls short of 18 at i = 2 and the caret goes to 1, before
        // the character hit.
        if (MeasureRuns(&dc, m_strText.Left(i), m_strCodes.Left(i)).cx > x)
            return i - 1;
    }
    return m_strText.GetLength();
}

BOOL CCDTextIF::InsertChar(WCHAR ch, int nCode)
{
    DeleteSelection();
    CString strText = m_strText;
    strText.Insert(m_nAnchor, ch);
    // The character is tried on a copy, so a refusal leaves text and codes in step. The limit
    // counts converted bytes, not characters.
    if (LabelTextToAnsi(strText).GetLength() > kLabelMostBytes || LabelTextToAnsi(strText).IsEmpty())
        return FALSE;
    m_strText = strText;
    m_strCodes.Insert(m_nAnchor, chem_text_edit::CodeFor(ch, nCode));
    m_nAnchor = m_nCaret = m_nAnchor + 1;
    return TRUE;
}

// Cuts the same range from both strings and collapses the selection to its lower end. Callers
// refresh the bounds.
void CCDTextIF::DeleteSelection()
{
    if (m_nAnchor == m_nCaret)
        return;
    const int nFrom = std::min(m_nAnchor, m_nCaret);
    const int nCount = std::abs(m_nCaret - m_nAnchor);
    m_strText.Delete(nFrom, nCount);
    m_strCodes.Delete(nFrom, nCount);
    m_nAnchor = m_nCaret = nFrom;
}

BOOL CCDTextIF::DeleteForward()
{
    if (m_nAnchor == m_nCaret) {
        if (m_nCaret >= m_strText.GetLength())
            return FALSE;
        // Selects the next character so that DeleteSelection can remove it: at caret 1 in "H2O"
        // the '2' goes and both ends return to 1.
        m_nCaret = m_nAnchor + 1;
    }
    DeleteSelection();
    return TRUE;
}

BOOL CCDTextIF::OnChar(UINT nChar)
{
    switch (nChar) {
    case chem_text_edit::kCharBackspace:
        if (m_nAnchor == m_nCaret) {
            if (m_nCaret == 0)
                return FALSE;
            m_nAnchor = m_nCaret - 1;
        }
        DeleteSelection();
        UpdateBounds();
        return TRUE;
    // Both keys keep what was typed; neither restores the earlier text.
    case chem_text_edit::kCharEnter:
    case chem_text_edit::kCharEscape:
        SetEditing(FALSE);
        if (m_pCollect != nullptr)
            m_pCollect->ForgetEditedLabel(this);
        return FALSE;
    default:
        // Control characters are refused, as are values too wide for one WCHAR.
        if (nChar < 0x20 || nChar > 0xFFFF || !InsertChar(static_cast<WCHAR>(nChar), m_nCurrentScript))
            return FALSE;
        UpdateBounds();
        return TRUE;
    }
}

BOOL CCDTextIF::OnKeyDown(UINT nKey, UINT /*nRepeat*/, UINT nFlags)
{
    const BOOL bExtend = (nFlags & kChemFlagShift) != 0 ? TRUE : FALSE;
    switch (nKey) {
    case VK_END:
        SetCaret(m_strText.GetLength(), bExtend);
        return TRUE;
    case VK_HOME:
        SetCaret(0, bExtend);
        return TRUE;
    case VK_LEFT:
        // Stepping past either end is left to the clamp in SetCaret: -1 becomes 0.
        SetCaret(m_nCaret - 1, bExtend);
        return TRUE;
    case VK_RIGHT:
        SetCaret(m_nCaret + 1, bExtend);
        return TRUE;
    case VK_DELETE:
        if (!DeleteForward())
            return FALSE;
        UpdateBounds();
        return TRUE;
    default:
        return FALSE;
    }
}
