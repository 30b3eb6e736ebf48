// Where the editing view's character and paragraph commands send their object messages, and
// the apply step they share: every selected object, else the view's page container, then the
// document's typing fonts.

#include "view/QLViewFormat.h"

#include <vector>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/TableCellSite.h"

namespace qlview_format_targets {

// Keeps the rules for which object types take character and paragraph formats, and uses them to
// pick message receivers and to enable commands. SendToFormatTargets reports whether anything may
// have changed, and ApplyFontChange uses that answer to decide whether the document is marked
// modified. The dialog pointer and the last scale command are global to the program, so all views
// share them.
constexpr UINT kFirstScaleCommand = 42030;

CFormatDialogs* g_pDialogs = nullptr;
UINT g_nLastScaleCommand = kFirstScaleCommand;

BOOL IsFormulaType(WORD wTypeId)
{
    return wTypeId >= kTypeIdFormulaFirst && wTypeId <= kTypeIdFormulaLast;
}

} // namespace qlview_format_targets

CFormatDialogs* GetFormatDialogs()
{
    // The fallback is built on the first call and lasts until the program ends, so callers get a
    // usable object before SetFormatDialogs is called and after it is given null.
    static CFormatDialogs s_fallback;
    return qlview_format_targets::g_pDialogs != nullptr ? qlview_format_targets::g_pDialogs : &s_fallback;
}

void SetFormatDialogs(CFormatDialogs* pDialogs)
{
    // Only the pointer is kept. The caller must set null here before its object goes away.
    qlview_format_targets::g_pDialogs = pDialogs;
}

BOOL CFormatDialogs::ShadeTableCells(CDrawableObj* pTable, COLORREF color)
{
    return pTable != nullptr && GetTableCellSite()->ShadeCells(pTable, color);
}

UINT GetLastCharacterScaleCommand()
{
    return qlview_format_targets::g_nLastScaleCommand;
}

void SetLastCharacterScaleCommand(UINT nID)
{
    qlview_format_targets::g_nLastScaleCommand = nID;
}

BOOL IsTextBoxType(WORD wTypeId)
{
    return wTypeId == kTypeIdTextFrame || wTypeId == kTypeIdNoteText || wTypeId == kTypeIdSlideTextFrame;
}

BOOL TakesCharacterFormats(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const WORD wType = pObject->GetTypeId();
    if (qlview_format_targets::IsFormulaType(wType) || wType == kTypeIdGroup || wType == kTypeIdTable ||
        IsTextBoxType(wType))
        return TRUE;
    return pObject->AcceptsTextFormat();
}

BOOL TakesParagraphFormats(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const WORD wType = pObject->GetTypeId();
    return wType == kTypeIdTable || IsTextBoxType(wType) || pObject->AcceptsTextFormat();
}

// ---- The apply step

// FALSE only when every target was a text box that answered that its text did not change.
BOOL CQLView::SendToFormatTargets(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (m_selectTool.GetSelectedCount() > 0) {
        // A target may change the selection while it takes the message.
        const std::vector<CDrawableObj*> arrTargets = m_selectTool.GetSelection();
        BOOL bChanged = FALSE;
        for (CDrawableObj* pTarget : arrTargets) {
            const WORD wType = pTarget->GetTypeId();
            // A zero answer means "unchanged" only from a text box. Two text boxes that both
            // answer 0 give FALSE, while a text box and a table that both answer 0 give TRUE.
            if (pTarget->SendObjectMessage(nMessage, wParam, lParam) != 0 || !IsTextBoxType(wType))
                bChanged = TRUE;
        }
        return bChanged;
    }
    if (m_pPageContainer != nullptr)
        m_pPageContainer->SendObjectMessage(nMessage, wParam, lParam);
    return TRUE;
}

void CQLView::ApplyFontChange(const CFontInfo& font, DWORD dwMask)
{
    const BOOL bChanged =
        SendToFormatTargets(kMsgFontRequest, reinterpret_cast<WPARAM>(&font), static_cast<LPARAM>(dwMask));
    // The typing defaults follow the new font even when no target changed; only the modified mark
    // depends on bChanged.
    if (CQLDoc* pDoc = GetQLDocument())
        pDoc->ApplyFontToDefaults(font, dwMask);
    if (bChanged)
        MarkDocumentModified();
}

BOOL CQLView::IsCharacterFormatEnabled() const
{
    // An empty selection passes the loop and gives TRUE, since the page container then takes the
    // format.
    for (CDrawableObj* pObject : m_selectTool.GetSelection()) {
        if (!TakesCharacterFormats(pObject))
            return FALSE;
    }
    return TRUE;
}

CDrawableObj* CQLView::GetAlignmentTarget() const
{
    // With two or more objects selected the page container is the target, unlike GetListTarget,
    // which takes the first selected object without testing its type.
    if (m_selectTool.GetSelectedCount() == 1 && TakesParagraphFormats(m_selectTool.GetSelected(0)))
        return m_selectTool.GetSelected(0);
    return m_pPageContainer;
}

CDrawableObj* CQLView::GetListTarget() const
{
    if (m_selectTool.GetSelectedCount() > 0)
        return m_selectTool.GetSelected(0);
    return m_pPageContainer;
}
