// The table cell's text frame.

#include "table/TableCellText.h"

#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"

IMPLEMENT_DYNCREATE(CTableCellText, CTextRectObj)

BEGIN_OBJECT_MESSAGE_MAP(CTableCellText, CTextRectObj)
    ON_OBJECT_MESSAGE(kObjMsgCellTextRequest, kObjSig_l_wl, OnCellTextRequest)
    ON_OBJECT_MESSAGE(1290, kObjSig_l_wl, OnCaretAfter)
    ON_OBJECT_MESSAGE(1291, kObjSig_l_wl, OnCaretBefore)
    ON_OBJECT_MESSAGE(1292, kObjSig_l_wl, OnCaretBelow)
    ON_OBJECT_MESSAGE(1293, kObjSig_l_wl, OnCaretAbove)
END_OBJECT_MESSAGE_MAP()

namespace table_cell_text {

constexpr int kLinePageImage = 0;

} // namespace table_cell_text

CTableCellText::CTableCellText()
{
    SetCapabilities(0);
    ModifyFlags(kObjStateTextFrame, kObjStateTextFrame);
    for (LONG& nMargin : m_arrMargins)
        nMargin = 0;
    // A cell's text wraps inside the cell.
    m_dwLayoutFlags = kFrameFixedWidth;
}

void CTableCellText::PlaceInRect(RECT rc)
{
    // Widths in 64 bits: a damaged table may place a cell from one end of the range to the other.
    const long long nOldWidth = static_cast<long long>(m_rcBounds.right) - m_rcBounds.left;
    SetCornersFromRect(rc);
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (m_pText != nullptr) {
        m_pText->PlaceInRect(rc);
        // A new width breaks the rows again; the cell asks for the new height itself, so the
        // text does not report the change.
        if (static_cast<long long>(rc.right) - rc.left != nOldWidth) {
            MarkRowsForRelayout();
            m_pText->Relayout(0);
        }
    }
    CentreOnBounds();
}

int CTableCellText::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    return m_pText != nullptr ? m_pText->HitTestHandles(pPoint, nFlags, lUnused) : kHitMiss;
}

LONG CTableCellText::PassCaretToTable(UINT nMessage)
{
    auto* pCell = dynamic_cast<CTableCell*>(GetParent());
    CTableCollect* pTable = pCell != nullptr ? pCell->GetTable() : nullptr;
    return pTable != nullptr ? pTable->OnCellCaretExit(nMessage) : 0;
}

BOOL CTableCellText::EditDrawingProperties()
{
    const LineAttr lineBefore = m_line;
    CLineStylePage linePage;
    linePage.Attach(&m_line, nullptr, nullptr);
    CAttribSheetDlg sheet;
    sheet.AddPage(&linePage, table_cell_text::kLinePageImage, IDD_LINE_STYLE_PAGE, 0u, 0, 0u);
    if (sheet.DoModal() != IDOK) {
        m_line = lineBefore;
        return FALSE;
    }
    const LineAttr lineAfter = m_line;
    m_line = lineBefore;
    const BOOL bRecording = BeginAttributeUndo();
    m_line = lineAfter;
    if (bRecording)
        GetUndoRedo(GetDocument())->CommitRecord();
    return TRUE;
}
