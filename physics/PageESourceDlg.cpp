/*
 * Edits a power source's SESourceBlock through two radio pairs and a count edit. Attach links the
 * block and keeps a copy before the sheet opens, OnInitDialog shows its values, the handlers then
 * write to it directly, and Restore puts the copy back on Cancel. There is no fill flag: the
 * edit's change notice reaches OnChangeCellCount even when the page itself sets the text, so
 * OnInitDialog puts the block right afterwards.
 */
#include "physics/PageESourceDlg.h"

#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_esource {

constexpr UINT IDS_CELL_UNIT = 33957;
constexpr LPCWSTR kCountFormat = u"%.0f";

const CDialogTemplate& ESourceTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"类型转换", IDC_STATIC, 4, 9, 40, 8);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 45, 11, 205, 1);
        d.AddRadioButton(u"电池组(&M)", IDC_ESRC_GROUP, 13, 28, 90, 10, true);
        d.AddRadioButton(u"指定电池数(&S)", IDC_ESRC_COUNTED, 13, 42, 90, 10);
        // ES_NUMBER limits typing to digits; it does not stop the page from setting a text with a
        // unit.
        d.AddEdit(IDC_ESRC_COUNT, 27, 60, 65, 12, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"特性设置", IDC_STATIC, 5, 93, 40, 8);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 45, 95, 205, 1);
        d.AddGroupBox(u"", IDC_STATIC, 17, 108, 85, 38);
        d.AddRadioButton(u"正极在左边", IDC_ESRC_POSITIVE_LEFT, 28, 117, 70, 10, true);
        d.AddRadioButton(u"正极在右边", IDC_ESRC_POSITIVE_RIGHT, 27, 134, 70, 10);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_ESOURCE, &ESourceTemplate());
    return true;
}();

} // namespace page_esource

BEGIN_MESSAGE_MAP(CPageESourceDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_ESRC_GROUP, OnBatteryGroup)
    ON_BN_CLICKED(IDC_ESRC_COUNTED, OnCellCountKind)
    ON_EN_CHANGE(IDC_ESRC_COUNT, OnChangeCellCount)
    ON_EN_KILLFOCUS(IDC_ESRC_COUNT, OnCellCountKillFocus)
    ON_BN_CLICKED(IDC_ESRC_POSITIVE_LEFT, OnPositiveLeft)
    ON_BN_CLICKED(IDC_ESRC_POSITIVE_RIGHT, OnPositiveRight)
END_MESSAGE_MAP()

CPageESourceDlg::CPageESourceDlg() : CPropertyPage(&page_esource::ESourceTemplate())
{
    (void)page_esource::g_bRegistered;
    m_nIDTemplate = IDD_PAGE_ESOURCE;
}

void CPageESourceDlg::Attach(SESourceBlock* pBlock)
{
    m_pBlock = pBlock;
    if (pBlock != nullptr)
        m_saved = *pBlock;
}

void CPageESourceDlg::Restore()
{
    if (m_pBlock != nullptr)
        *m_pBlock = m_saved;
}

BOOL CPageESourceDlg::OnInitDialog()
{
    using namespace page_esource;
    CPropertyPage::OnInitDialog();
    if (m_pBlock == nullptr)
        return TRUE;
    // A kind other than kESourceGroup is shown as counted cells, with the count edit enabled.
    const bool bGroup = m_pBlock->byKind == kESourceGroup;
    CheckDlgButton(static_cast<int>(bGroup ? IDC_ESRC_GROUP : IDC_ESRC_COUNTED), BST_CHECKED);
    property_pages::EnableControl(m_hWnd, IDC_ESRC_COUNT, !bGroup);
    // The count is written before the notices of the edit are taken.
    const SESourceBlock block = *m_pBlock;
    // This raises EN_CHANGE, so OnChangeCellCount parses the text and runs BoundCells on the
    // block. Copying the whole block back undoes whatever that changed, so opening the page alters
    // nothing.
    SetDlgItemScaled(m_hWnd, IDC_ESRC_COUNT, block.nCellCount, kCountFormat, IDS_CELL_UNIT, 1);
    *m_pBlock = block;
    // One flag serves both radios; any nonzero value counts as left.
    CheckDlgButton(static_cast<int>(block.nPositiveLeft != 0 ? IDC_ESRC_POSITIVE_LEFT : IDC_ESRC_POSITIVE_RIGHT),
                   BST_CHECKED);
    return TRUE;
}

void CPageESourceDlg::OnBatteryGroup()
{
    if (m_pBlock == nullptr)
        return;
    // The cell count stays in the block and in the disabled edit, so switching back to counted
    // cells finds it again.
    m_pBlock->byKind = kESourceGroup;
    property_pages::EnableControl(m_hWnd, IDC_ESRC_COUNT, FALSE);
}

void CPageESourceDlg::OnCellCountKind()
{
    if (m_pBlock == nullptr)
        return;
    m_pBlock->byKind = kESourceCells;
    property_pages::EnableControl(m_hWnd, IDC_ESRC_COUNT, TRUE);
}

void CPageESourceDlg::OnChangeCellCount()
{
    if (m_pBlock == nullptr)
        return;
    m_pBlock->nCellCount = GetDlgItemScaled(m_hWnd, IDC_ESRC_COUNT, 1.0);
    // Too many cells would take the drawing past any time and the width past the int range.
    CGPESourceIF::BoundCells(m_pBlock);
}

void CPageESourceDlg::OnCellCountKillFocus()
{
    // The rewritten text raises EN_CHANGE again, so the count is parsed and bounded once more; the
    // format has no decimals, as cells are whole.
    FormatDlgItemNumberWithUnitEx(m_hWnd, IDC_ESRC_COUNT, page_esource::kCountFormat, page_esource::IDS_CELL_UNIT);
}

void CPageESourceDlg::OnPositiveLeft()
{
    if (m_pBlock != nullptr)
        m_pBlock->nPositiveLeft = 1;
}

void CPageESourceDlg::OnPositiveRight()
{
    if (m_pBlock != nullptr)
        m_pBlock->nPositiveLeft = 0;
}
