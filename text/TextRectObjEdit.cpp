// The text frame while it is edited: mouse and keys go on to the inner text and decide whether
// the frame is edited or selected as a whole; its border and fill through the format
// commands and the property sheet; and the fit to its text.

#include "text/TextRectObj.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/EasyFile.h"
#include "framework/FormatRecord.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_rect_edit {

// The page pictures of the sheet's tree.
constexpr int kLinePageImage = 0;
constexpr int kFillPageImage = 1;
// The caret style that keeps the current one, and the shape that forces a new caret.
constexpr int kKeepCaretStyle = 0xFFFF;

} // namespace text_rect_edit

// ---- the caret and the mouse and key relays

void CTextRectObj::RefreshCaret()
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return;
    CTextState* pState = nullptr;
    pText->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    if (pState == nullptr)
        return;
    pState->MarkRowCacheStale();
    CCaret::SetShape(0, 0, text_rect_edit::kKeepCaretStyle, TRUE);
    pState->Refresh(GetTextDocSite()->IsCaretFollowOn(GetDocument()));
}

BOOL CTextRectObj::OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    SetEditing(TRUE);
    CTextEditObj* pText = GetInnerText();
    const BOOL bResult = pText != nullptr ? pText->OnLButtonDown(wParam, lParam, lExtra) : FALSE;
    RefreshCaret();
    return bResult;
}

BOOL CTextRectObj::OnRButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    CTextEditObj* pText = GetInnerText();
    return IsEditing() && pText != nullptr ? pText->OnRButtonDown(wParam, lParam, lExtra) : FALSE;
}

BOOL CTextRectObj::OnLButtonUp(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    SetEditing(TRUE);
    CTextEditObj* pText = GetInnerText();
    return pText != nullptr ? pText->OnLButtonUp(wParam, lParam, lExtra) : FALSE;
}

BOOL CTextRectObj::OnLButtonDblClk(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    SetEditing(FALSE);
    CTextEditObj* pText = GetInnerText();
    return pText != nullptr ? pText->OnLButtonDblClk(wParam, lParam, lExtra) : FALSE;
}

BOOL CTextRectObj::OnMouseMove(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    CTextEditObj* pText = GetInnerText();
    return pText != nullptr ? pText->OnMouseMove(wParam, lParam, lExtra) : FALSE;
}

BOOL CTextRectObj::OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    SetEditing(TRUE);
    CTextEditObj* pText = GetInnerText();
    return pText != nullptr ? pText->OnKeyDown(wParam, lParam, lExtra) : FALSE;
}

BOOL CTextRectObj::OnChar(UINT nChar)
{
    SetEditing(TRUE);
    RefreshCaret();
    return RelayToText(kMsgTypeChar, nChar, 0) != 0 ? TRUE : FALSE;
}

BOOL CTextRectObj::InsertText(const WCHAR* pszText, int nCount)
{
    SetEditing(TRUE);
    RefreshCaret();
    return RelayToText(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount) != 0 ? TRUE : FALSE;
}

// ---- formats

void CTextRectObj::ApplyFormat(LPARAM lFormat)
{
    const auto* pFormat = reinterpret_cast<const FORMATRECORD*>(lFormat);
    if (pFormat == nullptr)
        return;
    switch (pFormat->nKind) {
    case kFormatFill:
        static_assert(sizeof(pFormat->adwFill) == sizeof(SFillStyle));
        std::memcpy(static_cast<void*>(&m_fill), pFormat->adwFill, sizeof(SFillStyle));
        break;
    case kFormatLineColour:
        m_line.crColor = static_cast<COLORREF>(pFormat->nValue);
        break;
    case kFormatLineWidth:
        m_line.nWidth = static_cast<DWORD>(pFormat->nValue2);
        break;
    case kFormatLineDash:
        m_line.byDashType = static_cast<BYTE>(pFormat->nValue);
        break;
    case kFormatWholeLineStyle:
        m_line = reinterpret_cast<const FRAMELINEFORMAT*>(lFormat)->line;
        break;
    default:
        break;
    }
}

// ---- the undo record of the frame's attributes

BOOL CTextRectObj::BeginAttributeUndo()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pJournal == nullptr || pFile == nullptr)
        return FALSE;
    pJournal->BeginRecord(kUndoKindTextFrameResized);
    pFile->WriteLong(m_nPageIndex);
    pFile->WriteLong(m_nObjectId);
    SaveUndoState(kUndoKindTextFrameResized);
    return TRUE;
}

BOOL CTextRectObj::ShowProperties(WPARAM /*wUnused*/, LPARAM /*lUnused1*/, LPARAM /*lUnused2*/)
{
    const LineAttr lineBefore = m_line;
    const SFillStyle fillBefore = m_fill;
    CLineStylePage linePage;
    linePage.Attach(&m_line, nullptr, nullptr);
    CFillBrushPage fillPage;
    fillPage.Attach(&m_fill, nullptr);
    CAttribSheetDlg sheet;
    sheet.AddPage(&linePage, text_rect_edit::kLinePageImage, IDD_LINE_STYLE_PAGE, 0u, 0, 0u);
    sheet.AddPage(&fillPage, text_rect_edit::kFillPageImage, IDD_FILL_BRUSH_PAGE, IDS_FILL_GROUP, 0, 0u);
    if (sheet.DoModal() != IDOK) {
        // The pages put their values back on Cancel; a sheet that ended otherwise keeps none.
        m_line = lineBefore;
        m_fill = fillBefore;
        return FALSE;
    }
    // The journal keeps the state before the sheet, so that undo gives it back.
    const LineAttr lineAfter = m_line;
    const SFillStyle fillAfter = m_fill;
    m_line = lineBefore;
    m_fill = fillBefore;
    const BOOL bRecording = BeginAttributeUndo();
    m_line = lineAfter;
    m_fill = fillAfter;
    if (bRecording)
        GetUndoRedo(GetDocument())->CommitRecord();
    UpdateViewsForObject(nullptr);
    return TRUE;
}

void CTextRectObj::FitToText()
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return;
    const BOOL bRecording = BeginAttributeUndo();
    const LONG nLeft = m_rcBounds.left;
    const LONG nTop = m_rcBounds.top;
    const std::int64_t nRight = std::int64_t(nLeft) + pText->GetContentWidth() + m_arrMargins[1] + m_arrMargins[0];
    const std::int64_t nBottom = std::int64_t(nTop) + pText->GetContentHeight() + m_arrMargins[3] + m_arrMargins[2];
    const RECT rc{nLeft, nTop, static_cast<LONG>(std::min<std::int64_t>(nRight, INT32_MAX)),
                  static_cast<LONG>(std::min<std::int64_t>(nBottom, INT32_MAX))};
    SetCornersFromRect(rc);
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    CentreOnBounds();
    Relayout(TRUE);
    if (bRecording)
        GetUndoRedo(GetDocument())->CommitRecord();
}
