/*
 * Shows and edits the scale and spacing of a FONTSTRUCT that the caller owns. The handlers write
 * straight into that record, so it has to outlive the page and there is no separate step that
 * applies the changes. Scale is held in hundredths of a percent and spacing in hundredths of a
 * millimetre, its sign telling expanded from condensed. After a change ShowRecord rewrites the
 * controls from the record, and a bit in dwChangeMask tells which setting was touched.
 */
#include "textdialogs/YFontCharSpaceDlg.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/base/Number.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SpinButton.h"
#include "textdialogs/FormatDialogIds.h"

namespace char_space_page {
namespace {

constexpr int kNaturalScale = 10000;
constexpr int kSpinLimit = 1000;
const LPCWSTR kScales[] = {u"200%", u"150%", u"100%", u"90%", u"80%", u"66%", u"50%", u"33%"};

const CDialogTemplate& CharSpaceTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"字符间隙(&R)", 262, 206, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"缩放(&C):", IDC_STATIC, 7, 12, 50, 9);
        // The list offers suggestions, but other scales can be typed. A picked scale, like a typed
        // one, is taken over when the box loses the focus.
        d.AddComboBox(IDC_CHAR_SCALE, 60, 10, 80, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"间距(&S):", IDC_STATIC, 7, 32, 50, 9);
        d.AddComboBox(IDC_CHAR_SPACING_KIND, 60, 30, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddLabel(u"值(毫米)(&M):", IDC_STATIC, 148, 32, 50, 9);
        d.AddEdit(IDC_CHAR_SPACING_AMOUNT, 200, 30, 50, 13);
        d.AddSpin(IDC_CHAR_SPACING_SPIN);
        // This acts on the control added last, so it has to stay directly behind its AddSpin call.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddLabel(u"位置(&P): ", IDC_STATIC, 7, 52, 50, 9);
        d.AddComboBox(IDC_CHAR_POSITION_KIND, 60, 50, 80, 60, CBS_DROPDOWNLIST | WS_DISABLED);
        d.AddLabel(u"值(毫米)(&M):", IDC_STATIC, 148, 52, 50, 9);
        d.AddEdit(IDC_CHAR_POSITION_AMOUNT, 200, 50, 50, 13, ES_AUTOHSCROLL | WS_DISABLED);
        d.AddSpin(IDC_CHAR_POSITION_SPIN);
        d.m_arrControls.back().dwStyle |= WS_DISABLED;
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_YFONT_CHAR_SPACE, &CharSpaceTemplate());
    return true;
}();

// A decimal number at the text's start times 100, truncated toward zero; 0 for no number.
int ReadHundredths(const CString& str)
{
    LPCWSTR pszEnd = nullptr;
    const double d = WcsToDoubleDecimal(str, &pszEnd);
    const double dScaled = std::trunc(d * 100.0);
    // Out-of-range values and NaN give 0 before the cast. The smallest result is -2147483647,
    // never INT_MIN, so OnAmountLeft can take its absolute value.
    if (!std::isfinite(dScaled) || std::fabs(dScaled) > 2147483647.0)
        return 0;
    return static_cast<int>(dScaled);
}

} // namespace
} // namespace char_space_page

BEGIN_MESSAGE_MAP(CYFontCharSpaceDlg, CPropertyPage)
    ON_CBN_KILLFOCUS(IDC_CHAR_SCALE, OnScaleLeft)
    ON_CBN_SELCHANGE(IDC_CHAR_SPACING_KIND, OnKindChosen)
    ON_EN_KILLFOCUS(IDC_CHAR_SPACING_AMOUNT, OnAmountLeft)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CYFontCharSpaceDlg::CYFontCharSpaceDlg() : CPropertyPage(&char_space_page::CharSpaceTemplate())
{
    (void)char_space_page::g_bRegistered;
    m_nIDTemplate = IDD_YFONT_CHAR_SPACE;
}

BOOL CYFontCharSpaceDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto* pScale = static_cast<CComboBox*>(GetDlgItem(IDC_CHAR_SCALE));
    for (LPCWSTR pszScale : char_space_page::kScales)
        pScale->AddString(pszScale);
    auto* pKind = static_cast<CComboBox*>(GetDlgItem(IDC_CHAR_SPACING_KIND));
    // The three string ids have to be consecutive and in the order of the kKind constants, because
    // the list index is used as the kind.
    for (UINT nID = IDS_SPACING_STANDARD; nID < IDS_SPACING_STANDARD + 3; ++nID) {
        CString str;
        str.LoadString(nID);
        pKind->AddString(str);
    }
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CHAR_SPACING_SPIN)))
        pSpin->SetRange32(-char_space_page::kSpinLimit, char_space_page::kSpinLimit);
    if (m_pRecord != nullptr)
        ShowRecord();
    return TRUE;
}

void CYFontCharSpaceDlg::ShowRecord()
{
    CString str = u"100%";
    // A scale of 0 is displayed as 100%; 15000 is displayed as 150.00%. Callers check m_pRecord
    // beforehand.
    if (m_pRecord->nScale != 0)
        str.Format(u"%.2f%%", m_pRecord->nScale / 100.0);
    SetDlgItemText(IDC_CHAR_SCALE, str);
    const int nSpacing = m_pRecord->nSpacing;
    // The kind is not stored but follows from the sign, so -250 shows as condensed with an amount
    // of 2.50.
    const int nKind = nSpacing > 0 ? kKindExpanded : nSpacing < 0 ? kKindCondensed : kKindStandard;
    static_cast<CComboBox*>(GetDlgItem(IDC_CHAR_SPACING_KIND))->SetCurSel(nKind);
    // Widening before abs gives even INT_MIN a magnitude that can be represented.
    str.Format(u"%.2f", std::abs(static_cast<long long>(nSpacing)) / 100.0);
    SetDlgItemText(IDC_CHAR_SPACING_AMOUNT, str);
}

void CYFontCharSpaceDlg::OnScaleLeft()
{
    if (m_pRecord == nullptr)
        return;
    CString str;
    GetDlgItemText(IDC_CHAR_SCALE, str);
    const int nScale = char_space_page::ReadHundredths(str);
    // Leaving the box with an equal value must not set the change bit.
    if (nScale == m_pRecord->nScale)
        return;
    m_pRecord->nScale = nScale;
    ShowRecord();
    m_pRecord->dwChangeMask |= kFontMaskScale;
}

void CYFontCharSpaceDlg::OnKindChosen()
{
    if (m_pRecord == nullptr)
        return;
    // The most negative spacing has no positive counterpart; it reads as the largest one.
    const int nMagnitude = m_pRecord->nSpacing == INT_MIN ? INT_MAX : std::abs(m_pRecord->nSpacing);
    switch (static_cast<CComboBox*>(GetDlgItem(IDC_CHAR_SPACING_KIND))->GetCurSel()) {
    case kKindStandard: m_pRecord->nSpacing = 0; break;
    // Switching between the two kinds keeps the amount: -250 becomes 250. From 0 the smallest
    // step, 1, is used, because ShowRecord would show a zero as standard again.
    case kKindExpanded: m_pRecord->nSpacing = nMagnitude != 0 ? nMagnitude : 1; break;
    case kKindCondensed: m_pRecord->nSpacing = nMagnitude != 0 ? -nMagnitude : -1; break;
    default: break;
    }
    ShowRecord();
    m_pRecord->dwChangeMask |= kFontMaskSpacing;
}

void CYFontCharSpaceDlg::OnAmountLeft()
{
    if (m_pRecord == nullptr)
        return;
    CString str;
    GetDlgItemText(IDC_CHAR_SPACING_AMOUNT, str);
    const int nAmount = char_space_page::ReadHundredths(str);
    const int nKind = static_cast<CComboBox*>(GetDlgItem(IDC_CHAR_SPACING_KIND))->GetCurSel();
    // Under condensed the amount is made negative whichever sign was typed. Otherwise the typed
    // sign counts, so 1.5 entered under standard gives 150 and the kind changes to expanded.
    m_pRecord->nSpacing = nKind == kKindCondensed ? -std::abs(nAmount) : nAmount;
    ShowRecord();
    m_pRecord->dwChangeMask |= kFontMaskSpacing;
}

void CYFontCharSpaceDlg::OnVScroll(UINT /*nCode*/, UINT /*nPos*/, CScrollBar* /*pBar*/)
{
    if (m_pRecord != nullptr)
        ShowRecord();
}
