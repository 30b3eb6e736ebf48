// The font, paragraph, tab-stop, line-style and arrow exports: the program's sheets over the
// host's records under the library's captions, 1 on OK, else 0.

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/TextFormatBitmaps.h"
#include "graphics/LineStylePage.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/FormatDialogRecords.h"
#include "textdialogs/ParaTabStopPage.h"
#include "textdialogs/YParagraphFormatSheet.h"

namespace text_format_exports {

constexpr UINT kIdsFontSheetCaption = 5258;
constexpr UINT kIdsFontSample = 5150;
constexpr UINT kIdsParagraphCaption = 5291;
constexpr UINT kIdsTabStopCaption = 5364;
constexpr UINT kIdsLineCaption = 5266;
constexpr UINT kIdsArrowCaption = 5089;

// The library's tab-stop page: a position being typed, or a list left without a selection,
// leaves no stop current, so that the alignment, leader and clear buttons touch no stop
// until one is chosen or set; each showing starts again on the first stop.
class CKrvParaTabStopPage : public CParaTabStopPage {
public:
    BOOL OnSetActive() override
    {
        m_nCurrent = 0;
        ShowPage();
        return CParaTabStopPage::OnSetActive();
    }

protected:
    void OnPositionEdited() { m_nCurrent = -1; }
    void OnPositionChosen()
    {
        auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TAB_POSITION));
        if (pList != nullptr && pList->GetCurSel() < 0) {
            m_nCurrent = -1;
            return;
        }
        OnStopChosen();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKrvParaTabStopPage, CParaTabStopPage)
    ON_CBN_EDITCHANGE(IDC_TAB_POSITION, OnPositionEdited)
    ON_CBN_SELCHANGE(IDC_TAB_POSITION, OnPositionChosen)
END_MESSAGE_MAP()

// The line page alone in the tree sheet, its caption, group and title one text.
int RunLineSheet(void* pHost, LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd, UINT nCaptionId)
{
    // The engine's drawing entries take the host's context as 32 bits.
    CAttribExportSheet sheet(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pHost)));
    sheet.AddLinePage(pLine, pStart, pEnd, nCaptionId, nCaptionId)->SetHost(pHost);
    sheet.Sheet().m_strTitle = LoadText(nCaptionId);
    return sheet.Run();
}

} // namespace text_format_exports

KRVDLG_EXPORT int KRVDLGGetYFontDlgEx(FONTSTRUCT* pRecord, int nStartPage, int nShowSample)
{
    using namespace text_format_exports;
    CLocalResource resource;
    // The East-Asian faces of every character set are offered.
    return RunFontSheet(pRecord, nStartPage, LoadText(kIdsFontSheetCaption), nShowSample != 0 ? kIdsFontSample : 0,
                        DEFAULT_CHARSET, kOrvaneUnderlineKinds, kOrvaneOverMarks);
}

// The mask is the host's 32-bit word; the page sets the bits of the fields it touches.
KRVDLG_EXPORT int KRVDLGGetParagraphFormatSetDlg(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask)
{
    if (pRecord == nullptr || pdwMask == nullptr)
        return 0;
    CLocalResource resource;
    CYParagraphFormatSheet sheet(pRecord, pdwMask);
    sheet.SetTitle(LoadText(text_format_exports::kIdsParagraphCaption));
    return sheet.DoModal() == IDOK ? 1 : 0;
}

KRVDLG_EXPORT int KRVDLGGetParaTabStopSetDlg(TABSTOPLIST* pList)
{
    using namespace text_format_exports;
    CLocalResource resource;
    CKrvParaTabStopPage page;
    return RunTabStopSheet(pList, LoadText(kIdsTabStopCaption), page);
}

KRVDLG_EXPORT int KRVDLGGetLineStyle(void* pHost, LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd)
{
    return text_format_exports::RunLineSheet(pHost, pLine, pStart, pEnd, text_format_exports::kIdsLineCaption);
}

KRVDLG_EXPORT int KRVDLGGetLineArrow(void* pHost, QLArrow* pStart, QLArrow* pEnd)
{
    return text_format_exports::RunLineSheet(pHost, nullptr, pStart, pEnd, text_format_exports::kIdsArrowCaption);
}
