/*
 * Moves the axis label settings between three packed bytes, a set of plain members and the
 * dialog's controls. The caller loads the bytes into the members, DoDataExchange carries the
 * members to the controls and back, and StoreIntoBytes merges them into the caller's bytes again.
 * The enabling of the controls is worked out from the members, so each check box click reads the
 * page before it is refreshed. On OK the page is read once more and the hosting attribute sheet is
 * told whether the values were accepted.
 */
#include "Pg/curves/AxisTextPropertyDlg.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace axis_text_page {

// The first two masks apply to the X and Y bytes, the next two to the position byte; that is why
// kActualValues and kYRight can share 0x08. kNoLabels is inverted: a set bit means the axis has no
// labels.
constexpr BYTE kNoLabels = 0x01;
constexpr BYTE kActualValues = 0x08;
constexpr BYTE kXAbove = 0x04;
constexpr BYTE kYRight = 0x08;
constexpr BYTE kLowNibble = 0x0F;
constexpr int kMostDecimals = 15;

const CDialogTemplate& AxisTextTemplate()
{
    // Built on the first call and kept until the program ends, so the registered pointer and the
    // one given to the page's base class stay valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"刻度标注", 250, 170, WS_CHILD | DS_SETFONT);
        d.AddCheckBox(u"画 X 轴刻度标注", IDC_AXIS_DRAW_X, 12, 8, 100, 12);
        d.AddCheckBox(u"画 Y 轴刻度标注", IDC_AXIS_DRAW_Y, 130, 8, 100, 12);
        d.AddGroupBox(u"", IDC_STATIC, 7, 24, 114, 40);
        d.AddGroupBox(u"", IDC_STATIC, 127, 24, 114, 40);
        d.AddGroupBox(u"X 轴标注位置", IDC_STATIC, 7, 68, 114, 40);
        d.AddGroupBox(u"Y 轴标注位置", IDC_STATIC, 127, 68, 114, 40);
        // DDX_Radio numbers the buttons of a group in order, so the order of creation here fixes
        // the stored meaning: actual values 0, counted ticks 1.
        d.AddRadioButton(u"按实际的数值标注", IDC_AXIS_X_ACTUAL, 14, 34, 100, 10, true);
        d.AddRadioButton(u"按大刻度数目标注", IDC_AXIS_X_COUNTED, 14, 48, 100, 10);
        d.AddRadioButton(u"X 轴下方", IDC_AXIS_X_BELOW, 14, 78, 100, 10, true);
        d.AddRadioButton(u"X 轴上方", IDC_AXIS_X_ABOVE, 14, 92, 100, 10);
        d.AddRadioButton(u"按实际的数值标注", IDC_AXIS_Y_ACTUAL, 134, 34, 100, 10, true);
        d.AddRadioButton(u"按大刻度数目标注", IDC_AXIS_Y_COUNTED, 134, 48, 100, 10);
        d.AddRadioButton(u"Y 轴左方", IDC_AXIS_Y_LEFT, 134, 78, 100, 10, true);
        d.AddRadioButton(u"Y 轴右方", IDC_AXIS_Y_RIGHT, 134, 92, 100, 10);
        // The label closes the last radio group.
        d.AddControl(u"STATIC", u"小数点后位数：", IDC_STATIC, SS_LEFT | WS_GROUP, 12, 120, 64, 10);
        d.AddEdit(IDC_AXIS_DECIMALS, 78, 118, 36, 13);
        d.AddLabel(u"标注字号：", IDC_STATIC, 132, 120, 50, 10);
        d.AddEdit(IDC_AXIS_FONT_SIZE, 184, 118, 36, 13);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AXIS_TEXT_PAGE, &AxisTextTemplate());
    return true;
}();

BYTE WithBit(BYTE by, BYTE bit, BOOL bSet)
{
    return static_cast<BYTE>(bSet ? (by | bit) : (by & ~bit));
}

} // namespace axis_text_page

BEGIN_MESSAGE_MAP(CAxisTextPropertyDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_AXIS_DRAW_X, OnDrawXClicked)
    ON_BN_CLICKED(IDC_AXIS_DRAW_Y, OnDrawYClicked)
END_MESSAGE_MAP()

CAxisTextPropertyDlg::CAxisTextPropertyDlg() : CPropertyPage(&axis_text_page::AxisTextTemplate())
{
    (void)axis_text_page::g_bRegistered;
    m_nIDTemplate = IDD_AXIS_TEXT_PAGE;
}

void CAxisTextPropertyDlg::LoadFromBytes(BYTE byX, BYTE byY, BYTE byPosition)
{
    using namespace axis_text_page;
    m_bDrawXLabels = (byX & kNoLabels) == 0 ? 1 : 0;
    m_bDrawYLabels = (byY & kNoLabels) == 0 ? 1 : 0;
    m_nXMode = (byX & kActualValues) != 0 ? 0 : 1;
    m_nYMode = (byY & kActualValues) != 0 ? 0 : 1;
    // The font size is split over two bytes: its low four bits are the high nibble of the X byte,
    // its high four bits that of the Y byte. With byX 0xC8 and byY 0x18 this gives 0x10 | 0x0C =
    // 0x1C, size 28.
    m_byFontSize = static_cast<BYTE>((byY & 0xF0) | (byX >> 4));
    m_nXPosition = (byPosition & kXAbove) != 0 ? 1 : 0;
    m_nYPosition = (byPosition & kYRight) != 0 ? 1 : 0;
    m_nDecimals = byPosition >> 4;
}

// Each byte is read, changed and written back, so bits 0x02 and 0x04 of the X and Y bytes and bits
// 0x01 and 0x02 of the position byte survive.
void CAxisTextPropertyDlg::StoreIntoBytes(BYTE* pbyX, BYTE* pbyY, BYTE* pbyPosition) const
{
    using namespace axis_text_page;
    BYTE byX = WithBit(*pbyX, kNoLabels, !m_bDrawXLabels);
    // Any mode other than 0, the unloaded -1 included, is stored as counted ticks.
    byX = WithBit(byX, kActualValues, m_nXMode == 0);
    *pbyX = static_cast<BYTE>((byX & kLowNibble) | ((m_byFontSize & kLowNibble) << 4));
    BYTE byY = WithBit(*pbyY, kNoLabels, !m_bDrawYLabels);
    byY = WithBit(byY, kActualValues, m_nYMode == 0);
    *pbyY = static_cast<BYTE>((byY & kLowNibble) | (m_byFontSize & 0xF0));
    // For example 0x02 with X above, Y left and 3 decimals becomes 0x06 here and 0x36 once the
    // decimals fill the high nibble.
    BYTE byPosition = WithBit(*pbyPosition, kXAbove, m_nXPosition == 1);
    byPosition = WithBit(byPosition, kYRight, m_nYPosition == 1);
    *pbyPosition = static_cast<BYTE>((byPosition & kLowNibble) | ((m_nDecimals & kLowNibble) << 4));
}

void CAxisTextPropertyDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, static_cast<int>(IDC_AXIS_DRAW_X), m_bDrawXLabels);
    DDX_Check(pDX, static_cast<int>(IDC_AXIS_DRAW_Y), m_bDrawYLabels);
    DDX_Text(pDX, static_cast<int>(IDC_AXIS_DECIMALS), m_nDecimals);
    // Fifteen is the most a nibble holds; 16 would be stored as 0.
    DDV_MinMaxInt(pDX, m_nDecimals, 0, axis_text_page::kMostDecimals);
    DDX_Text(pDX, static_cast<int>(IDC_AXIS_FONT_SIZE), m_byFontSize);
    DDX_Radio(pDX, static_cast<int>(IDC_AXIS_X_ACTUAL), m_nXMode);
    DDX_Radio(pDX, static_cast<int>(IDC_AXIS_Y_ACTUAL), m_nYMode);
    DDX_Radio(pDX, static_cast<int>(IDC_AXIS_X_BELOW), m_nXPosition);
    DDX_Radio(pDX, static_cast<int>(IDC_AXIS_Y_LEFT), m_nYPosition);
}

BOOL CAxisTextPropertyDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ApplyEnabling();
    return TRUE;
}

void CAxisTextPropertyDlg::ApplyEnabling()
{
    // Both loops rely on the ids of an axis being consecutive; a new control id must not be put
    // between them.
    for (UINT nID = IDC_AXIS_X_ACTUAL; nID <= IDC_AXIS_X_ABOVE; ++nID)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), m_bDrawXLabels);
    for (UINT nID = IDC_AXIS_Y_ACTUAL; nID <= IDC_AXIS_Y_RIGHT; ++nID)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), m_bDrawYLabels);
    // Decimals and font size serve both axes, so they stay usable while either one is labelled.
    const BOOL bAny = m_bDrawXLabels || m_bDrawYLabels;
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(IDC_AXIS_DECIMALS)), bAny);
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(IDC_AXIS_FONT_SIZE)), bAny);
}

void CAxisTextPropertyDlg::OnDrawXClicked()
{
    // The exchange handles the two check boxes first, so their members are current for
    // ApplyEnabling even if a later field is refused.
    UpdateData(TRUE);
    ApplyEnabling();
}

void CAxisTextPropertyDlg::OnDrawYClicked()
{
    UpdateData(TRUE);
    ApplyEnabling();
}

// The attribute sheet asks every page; a page never shown keeps what was loaded.
void CAxisTextPropertyDlg::OnOK()
{
    if (m_hWnd == nullptr)
        return;
    ReportAttribPageValidity(this, UpdateData(TRUE), &m_bRefused);
}

void ReportAttribPageValidity(CPropertyPage* pPage, BOOL bValid, BOOL* pbRefused)
{
    // A tabbed sheet checks its pages itself when they are left or confirmed.
    auto* pSheet = dynamic_cast<CAttribSheetDlg*>(pPage->GetParent());
    // Silent only when the page accepts and had not refused before. A refusal is reported every
    // time, the recovery once, since the flag is then cleared.
    if (pSheet == nullptr || (bValid && !*pbRefused))
        return;
    *pbRefused = bValid ? FALSE : TRUE;
    pSheet->SendMessage(WM_ATTRIB_PAGE_VALIDITY, 0, bValid ? 1 : 0);
}
