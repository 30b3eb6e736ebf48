// The font sheet "字体设置": the font page and the character spacing page over one record.

#include "platform/base/Resource.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/FormatDialogRecords.h"
#include "textdialogs/YFontCharSpaceDlg.h"
#include "textdialogs/YFontDlgEx.h"

namespace font_sheet {

constexpr int kPageCharSpacing = 1;

} // namespace font_sheet

int ShowFontSheet(FONTSTRUCT* pRecord, int nStartPage)
{
    // The caption comes from the string table; the sample argument keeps the font page's own
    // sample.
    CString strCaption;
    strCaption.LoadString(IDS_FONT_SHEET_CAPTION);
    return RunFontSheet(pRecord, nStartPage, strCaption, kFontSheetProgramSample);
}

int RunFontSheet(FONTSTRUCT* pRecord, int nStartPage, const CString& strCaption, int nAsianSampleId, int nAsianCharSet,
                 UINT nUnderlineBitmap, UINT nOverMarkBitmap)
{
    if (pRecord == nullptr)
        return 0;
    // Sheet and pages are locals, alive until DoModal returns. Both pages get the same record,
    // which the caller must keep valid until then.
    CPropertySheet sheet(strCaption);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    CYFontDlgEx fontPage;
    CYFontCharSpaceDlg spacingPage;
    fontPage.m_dwFlags &= ~PSP_HASHELP;
    spacingPage.m_dwFlags &= ~PSP_HASHELP;
    fontPage.SetFontStruct(pRecord);
    // Only -1 skips this call; 0 is passed on, meaning no sample.
    if (nAsianSampleId != kFontSheetProgramSample)
        fontPage.SetAsianSampleId(static_cast<UINT>(nAsianSampleId));
    if (nAsianCharSet >= 0)
        fontPage.SetAsianCharSet(static_cast<BYTE>(nAsianCharSet));
    // Both strips are replaced together; if either id is 0, neither is.
    if (nUnderlineBitmap != 0 && nOverMarkBitmap != 0)
        fontPage.SetStripBitmaps(nUnderlineBitmap, nOverMarkBitmap);
    spacingPage.SetFontStruct(pRecord);
    sheet.AddPage(&fontPage);
    sheet.AddPage(&spacingPage);
    // The index follows the AddPage order above. A start page other than 1, say 7, opens the font
    // page.
    sheet.m_psh.nStartPage = nStartPage == font_sheet::kPageCharSpacing ? 1 : 0;
    return sheet.DoModal() == IDOK ? 1 : 0;
}
