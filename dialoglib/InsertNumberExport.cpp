// The insert-number export: the program's number dialog with the library's style table, each
// style held to its range, and the text made by the host engine (by the program's own
// numbering when the engine has no such entry).

#include <algorithm>
#include <climits>
#include <iterator>

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SymbolExportRecords.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/ListBox.h"
#include "textdialogs/InsertNumberDlg.h"

namespace krv_insert_number {

constexpr UINT kIdsOutOfRange = 5415;

struct StyleRange {
    LPCWSTR pszText;
    int nLowest;
    int nHighest;
};

constexpr StyleRange kStyles[] = {
    {u"1, 2, 3, ...", INT_MIN, INT_MAX},   {u"A, B, C, ...", 1, 780},      {u"a, b, c ...", 1, 780},
    {u"I, II, III, ...", 1, 32767},        {u"i, ii, iii, ...", 1, 32767}, {u"甲, 乙, 丙, ...", 1, 10},
    {u"子, 丑, 寅, ...", 1, 12},           {u"甲子, 乙丑, 丙寅 ...", 1, 60}, {u"壹, 贰, 叁, ...", 1, INT_MAX},
    {u"一, 二, 三, ...", 1, INT_MAX},      {u"⑴, ⑵, ⑶, ...", 1, 20},      {u"①, ②, ③, ...", 1, 10},
    {u"㈠, ㈡, ㈢, ...", 1, 10},
};
static_assert(std::size(kStyles) == kInsertNumberStyles);

// The value in the style, as the engine writes it or else as the program does.
CString NumberText(int nValue, int nStyle)
{
    WCHAR szText[kNumberTextUnits] = {};
    if (const KRVGETNUMBERSTRING pfnNumber = KrvDlgEngine().pfnGetNumberString) {
        (void)pfnNumber(szText, nValue, static_cast<BYTE>(nStyle));
        szText[kNumberTextUnits - 1] = 0;
        return CString(szText);
    }
    CString str = CInsertNumberDlg::FormatInStyle(nValue, nStyle);
    return str.Left(kNumberTextUnits - 1);
}

class CKrvInsertNumberDlg : public CInsertNumberDlg {
public:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CListBox* pList = StyleList();
        if (pList == nullptr)
            return TRUE;
        for (int n = 0; n < kInsertNumberStyles; ++n)
            pList->SetItemData(pList->AddString(kStyles[n].pszText), static_cast<DWORD_PTR>(n));
        pList->SetCurSel(0);
        return TRUE;
    }

    // A value outside the style's range is refused with the range, and the dialog stays.
    void OnOK() override
    {
        CString strValue;
        if (CWnd* pEdit = GetDlgItem(IDC_INSERT_NUMBER_VALUE))
            pEdit->GetWindowText(strValue);
        const int nValue = ParseNumberValue(strValue);
        const int nStyle = ChosenStyle();
        const StyleRange& range = kStyles[nStyle];
        if (nValue < range.nLowest || nValue > range.nHighest) {
            CString strMessage;
            strMessage.Format(LoadText(kIdsOutOfRange), range.nLowest, range.nHighest);
            AfxMessageBox(strMessage, MB_ICONWARNING);
            return;
        }
        m_strResult = NumberText(nValue, nStyle);
        CDialog::OnOK();
    }

private:
    CListBox* StyleList() const { return static_cast<CListBox*>(GetDlgItem(IDC_INSERT_NUMBER_STYLES)); }
    int ChosenStyle() const
    {
        const CListBox* pList = StyleList();
        const int nItem = pList != nullptr ? pList->GetCurSel() : -1;
        const auto nStyle = nItem >= 0 ? static_cast<int>(pList->GetItemData(nItem)) : 0;
        return std::clamp(nStyle, 0, kInsertNumberStyles - 1);
    }
};

} // namespace krv_insert_number

// The text is at most 255 units, so the caller's buffer holds 256 UTF-16 units.
KRVDLG_EXPORT int KRVDLGGetInsertNumberFormat(WCHAR* pszText)
{
    CLocalResource resource;
    krv_insert_number::CKrvInsertNumberDlg dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    if (pszText == nullptr)
        return 1;
    const CString& strResult = dlg.GetResult();
    std::copy_n(strResult.GetString(), strResult.GetLength(), pszText);
    pszText[strResult.GetLength()] = 0;
    return 1;
}
