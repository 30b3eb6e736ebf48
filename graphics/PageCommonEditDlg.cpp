/*
 * Shows the caller's int variables as captioned, formatted edit fields. SetItems keeps a pointer
 * to the caller's item array, so the array and the variables it points to must outlive the page.
 * Typing writes the variable at once through OnFieldChanged, leaving a field shows the stored
 * value again, and OnCancel restores the values noted in SetItems. The read-only variant reuses
 * all this with typing turned off.
 */
#include "graphics/PageCommonEditDlg.h"

#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr UINT kLastEdit = IDC_COMMON_EDIT_FIRST + kCommonPageItems - 1;

const CDialogTemplate& EditPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"常用", 230, 170, WS_CHILD | DS_SETFONT);
        for (int i = 0; i < kCommonPageItems; ++i) {
            d.AddLabel(u"", IDC_COMMON_LABEL_FIRST + i, 14, 15 + 19 * i, 100, 10);
            // Row i sits 19 units below the one before: the edits start at 12, 31, 50 and so on,
            // each label 3 lower to line up with the text.
            d.AddEdit(IDC_COMMON_EDIT_FIRST + i, 120, 12 + 19 * i, 90, 14);
        }
        return d;
    }();
    return t;
}

const bool g_bEditPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_COMMON_EDIT, &EditPageTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CPageCommonEditDlg, CPropertyPage)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_COMMON_EDIT_FIRST, kLastEdit, OnFieldChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_COMMON_EDIT_FIRST, kLastEdit, OnFieldLeft)
END_MESSAGE_MAP()

CPageCommonEditDlg::CPageCommonEditDlg() : CPropertyPage(&EditPageTemplate())
{
    (void)g_bEditPageRegistered;
    m_nIDTemplate = IDD_PAGE_COMMON_EDIT;
}

void CPageCommonEditDlg::SetItems(EDIT_ITEM items[], int nCount)
{
    m_pItems = items;
    m_nCount = nCount;
    // The kept-value array has one slot for each control on the page, so a longer list must not
    // reach the loop.
    if (!KeepsValues())
        return;
    for (int i = 0; i < nCount; ++i)
        m_arrKept[i] = items[i].pValue ? *items[i].pValue : 0;
}

CString CPageCommonEditDlg::FormatItem(const EDIT_ITEM& item, int nValue)
{
    // A divisor of 0 means the value is shown unscaled; 1250 with divisor 100 gives 12.5. The
    // result is a double in both cases, so the item's format needs a floating-point conversion
    // such as %.2f.
    const double dValue = item.nDivisor != 0 ? static_cast<double>(nValue) / item.nDivisor : nValue;
    CString str;
    str.Format(item.strFormat, dValue);
    return str;
}

BOOL CPageCommonEditDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    FillFields();
    return TRUE;
}

void CPageCommonEditDlg::FillFields()
{
    // Setting a field's text raises EN_CHANGE, and without the flag the rounded text would be read
    // back over the exact value: 1234 with divisor 1000 and %.2f shows only 1.23.
    m_bUpdatingFields = TRUE;
    for (int i = 0; i < kCommonPageItems; ++i) {
        const BOOL bShown = HasItems() && i < m_nCount;
        property_pages::ShowControl(m_hWnd, IDC_COMMON_LABEL_FIRST + i, bShown);
        property_pages::ShowControl(m_hWnd, IDC_COMMON_EDIT_FIRST + i, bShown);
        if (bShown) {
            SetDlgItemText(static_cast<int>(IDC_COMMON_LABEL_FIRST + i), m_pItems[i].strCaption);
            ShowItem(i);
        }
    }
    m_bUpdatingFields = FALSE;
}

void CPageCommonEditDlg::ShowItem(int nIndex)
{
    const EDIT_ITEM& item = m_pItems[nIndex];
    if (!item.pValue)
        return;
    // Restored, not cleared, because FillFields calls this in the middle of its own loop.
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    SetDlgItemText(static_cast<int>(IDC_COMMON_EDIT_FIRST + nIndex), FormatItem(item, *item.pValue));
    m_bUpdatingFields = bWasUpdating;
}

void CPageCommonEditDlg::OnFieldChanged(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_COMMON_EDIT_FIRST);
    // A field without a variable can be typed in, but the text goes nowhere.
    if (m_bUpdatingFields || !HasItems() || i >= m_nCount || !m_pItems[i].pValue)
        return;
    *m_pItems[i].pValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), m_pItems[i].nDivisor);
}

void CPageCommonEditDlg::OnFieldLeft(UINT nID)
{
    const int i = static_cast<int>(nID - IDC_COMMON_EDIT_FIRST);
    if (!HasItems() || i >= m_nCount)
        return;
    ShowItem(i);
}

void CPageCommonEditDlg::OnCancel()
{
    // More than eight items kept no values, so there is nothing to put back.
    if (!KeepsValues())
        return;
    for (int i = 0; i < m_nCount; ++i)
        if (m_pItems[i].pValue)
            *m_pItems[i].pValue = m_arrKept[i];
}

BOOL CPageCommonReadOnlyEditDlg::OnInitDialog()
{
    CPageCommonEditDlg::OnInitDialog();
    // EM_SETREADONLY stops typing, not text set by the program, so FillFields can still write
    // these fields.
    for (int i = 0; i < kCommonPageItems; ++i)
        if (HWND hEdit = ::GetDlgItem(m_hWnd, static_cast<int>(IDC_COMMON_EDIT_FIRST + i)))
            ::SendMessageW(hEdit, EM_SETREADONLY, TRUE, 0);
    FillFields();
    return TRUE;
}
