// The "more line styles" and "more arrows" dialogs: one line style page in the attribute
// sheet, whose result the selection tool applies to every selected object.

#include "view/QLViewObjectCommands.h"

#include "framework/FormatRecord.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineAttr.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/QLArrow.h"
#include "platform/ui/Dialog.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_object_lines {

constexpr UINT kIdsArrowSheetCaption = 7064;

// The whole line style with both arrows; it begins as a frame's whole-line record does, so
// that a frame takes the line from it.
struct LINESTYLEFORMAT {
    LONG nKind = kFormatWholeLineStyle;
    LineAttr line;
    QLArrow arrowStart;
    QLArrow arrowEnd;
};

// The sheet with one page over the records; TRUE on OK.
BOOL RunLineSheet(CQLView* pView, LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd, UINT nCaptionId)
{
    CAttribSheetDlg sheet(pView);
    if (nCaptionId != 0)
        sheet.m_strTitle.LoadString(nCaptionId);
    CLineStylePage page;
    page.Attach(pLine, pStart, pEnd);
    sheet.AddPage(&page, kAttribPageLine, IDD_LINE_STYLE_PAGE, 0, 0, 0);
    return sheet.DoModal() == IDOK;
}

} // namespace qlview_object_lines

void CViewObjectCommands::EditLineStyle(CQLView* pView)
{
    using namespace qlview_object_lines;
    LINESTYLEFORMAT format;
    if (!RunLineSheet(pView, &format.line, &format.arrowStart, &format.arrowEnd, 0))
        return;
    pView->GetSelectTool()->ApplyFormatToSelection(reinterpret_cast<LPARAM>(&format));
}

// The arrows go to the selection as the arrow commands' record: the two head kinds.
void CViewObjectCommands::EditArrows(CQLView* pView)
{
    using namespace qlview_object_lines;
    QLArrow arrowStart;
    QLArrow arrowEnd;
    if (!RunLineSheet(pView, nullptr, &arrowStart, &arrowEnd, kIdsArrowSheetCaption))
        return;
    FORMATRECORD format;
    format.nKind = kFormatArrows;
    format.nValue = arrowStart.byKind;
    format.nValue2 = arrowEnd.byKind;
    pView->GetSelectTool()->ApplyFormatToSelection(reinterpret_cast<LPARAM>(&format));
}
