/*
 * Runs a modal property sheet over a caller's attribute record, one page for the arithmetic and
 * three for line styles, and shows it again until a validator accepts the record or the user
 * cancels. The short Run supplies the program's own ids and ValidateMathTableExpression; the long
 * one does the work. A static initializer also hands the view a function that edits a fresh
 * default record through the same sheet.
 */
#include "formula/MathTableSheet.h"

#include <cstring>

#include "formula/GPMathTableIF.h"
#include "formula/PageMathTableDlg.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "view/QLViewEditCommands.h"

namespace math_table_sheet {

constexpr UINT IDS_GROUP_ATTRIBUTES = 1593;
constexpr UINT IDS_PAGE_GLOBAL = 1594;
constexpr UINT IDS_PAGE_CELL_FRAME = 1595;
constexpr UINT IDS_GROUP_LINES = 1598;
constexpr int kPageImage = 2;

// The creation command's sheet, reached through the view's small interface: the record of a
// new object with its defaults, edited until it validates.
BOOL EditNewVerticalArithmetic(CWnd* /*pView*/, BYTE* pRecord)
{
    CGPMathTableIF fresh;
    fresh.ResetToDefaults();
    MATHTABLEATTR attr;
    fresh.GetAttributes(attr);
    // The sheet belongs to the main window, as every object sheet does, not to the view.
    if (!CMathTableSheet::Run(attr, AfxGetMainWnd()))
        return FALSE;
    // Written after acceptance only, so a cancelled sheet leaves the caller's bytes alone. pRecord
    // must have room for a whole MATHTABLEATTR.
    std::memcpy(pRecord, &attr, sizeof(attr));
    return TRUE;
}

const bool g_bEditorInstalled = [] {
    SetVerticalArithmeticEditor(&EditNewVerticalArithmetic);
    return true;
}();

} // namespace math_table_sheet

BOOL CMathTableSheet::Run(MATHTABLEATTR& attr, CWnd* pParent)
{
    using namespace math_table_sheet;
    (void)g_bEditorInstalled;
    // The captions are string ids 1595, 1596 and 1597, counted up from the first, so those three
    // strings must stay consecutive.
    const MathTableSheetIds ids = {IDD_PAGE_MATH_TABLE, IDS_PAGE_GLOBAL, IDS_GROUP_ATTRIBUTES, IDD_LINE_STYLE_PAGE,
                                   {IDS_PAGE_CELL_FRAME, IDS_PAGE_CELL_FRAME + 1, IDS_PAGE_CELL_FRAME + 2}, IDS_GROUP_LINES};
    return Run(attr, pParent, ids, [](MATHTABLEATTR& record, CString& strMessage) {
        return ValidateMathTableExpression(record, strMessage);
    });
}

BOOL CMathTableSheet::Run(MATHTABLEATTR& attr, CWnd* pParent, const MathTableSheetIds& ids,
                          const MathTableValidator& validator)
{
    using namespace math_table_sheet;
    CPageMathTableDlg pageGlobal;
    pageGlobal.Attach(&attr);
    CLineStylePage pageLines[3];
    // Same order as arrLineCaptions, because page i takes both target i and caption i.
    LineAttr* targets[3] = {&attr.cellFrameStyle, &attr.ruleStyle, &attr.guideStyle};
    for (int i = 0; i < 3; ++i)
        pageLines[i].Attach(targets[i], nullptr, nullptr);
    for (;;) {
        CAttribSheetDlg sheet(pParent);
        sheet.AddPage(&pageGlobal, kPageImage, ids.nGlobalTemplate, ids.nGlobalCaption, 0, ids.nGlobalGroup);
        for (int i = 0; i < 3; ++i)
            sheet.AddPage(&pageLines[i], kPageImage, ids.nLineTemplate, ids.arrLineCaptions[i], 0, ids.nLinesGroup);
        const BOOL bOk = sheet.DoModal() == IDOK;
        if (!bOk) {
            // The pages edit the record in place, and earlier rejected rounds may have changed it
            // too, so both kinds of page must put their part back.
            for (CLineStylePage& page : pageLines)
                page.RestoreTargets();
            pageGlobal.RestoreRecord();
            return FALSE;
        }
        CString strMessage;
        if (validator(attr, strMessage))
            return TRUE;
        AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
    }
}
