/*
 * Runs the controls common to both pages of the header and footer sheet, working directly on the
 * record part that the derived page returns from Part(). OnInitDialog fills the controls from that
 * part, the click handlers then change its flags at once, and ApplyEnabling brings the controls
 * back in line with the flags. The chosen date pattern is different: it stays in its combo box
 * until StoreDateText writes it out as text, which has to happen while the page's window exists.
 * OnPaint leaves the preview's content to the derived page.
 */
#include <algorithm>
#include <iterator>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "text/HeaderFooterDate.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/HFOptionSheet.h"

namespace hf_date_page {

// Well below the 1024 units of szDateText, so CopyText never has to shorten a fixed text.
constexpr int kFixedTextLimit = 260;
constexpr int kExampleUnits = 1024;
constexpr LPCWSTR kLanguages[] = {u"英语(美国)", u"中文(中国)"};
// An index into kLanguages, so it has to move when that list changes.
constexpr int kChineseLanguage = 1;
constexpr LPCWSTR kCalendar = u"公历";
// IDC_HF_DATE is left out on purpose of use: disabled along with the rest, it could not switch the
// date on again.
constexpr UINT kDateControls[] = {IDC_HF_AUTO_UPDATE, IDC_HF_FIXED, IDC_HF_DATE_FORMAT,
                                  IDC_HF_LANGUAGE,    IDC_HF_CALENDAR, IDC_HF_FIXED_TEXT};

CComboBox* Combo(CWnd* pPage, UINT nID)
{
    return static_cast<CComboBox*>(pPage->GetDlgItem(nID));
}

// The pattern's example as the date field would show it now, without its closing return.
CString ExampleOf(LPCWSTR pszPattern)
{
    WCHAR szText[kExampleUnits] = {};
    FormatHeaderFooterDate(szText, kExampleUnits, MakeHFDateSpec(pszPattern).GetString(), 0);
    CString str(szText);
    str.TrimRight(u"\r\n");
    return str;
}

// Copies at most nUnits - 1 characters and fills the remainder with zeros, so the result is
// terminated and nothing of a longer earlier text stays behind it. With 1024 units and a text of
// 10 characters, units 10 to 1023 become zero.
void CopyText(WCHAR* pDest, int nUnits, const CString& str)
{
    const int n = std::min(str.GetLength(), nUnits - 1);
    for (int i = 0; i < nUnits; ++i)
        pDest[i] = i < n ? str[i] : 0;
}

} // namespace hf_date_page

BEGIN_MESSAGE_MAP(CHFDatePage, CPropertyPage)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_HF_DATE, OnDateShown)
    ON_BN_CLICKED(IDC_HF_AUTO_UPDATE, OnAutoUpdate)
    ON_BN_CLICKED(IDC_HF_FIXED, OnFixed)
    ON_EN_KILLFOCUS(IDC_HF_FIXED_TEXT, OnFixedTextLeft)
END_MESSAGE_MAP()

CHFDatePage::CHFDatePage(const CDialogTemplate* pTemplate, UINT nIDTemplate, CHFOptionSheet* pSheet)
    : CPropertyPage(pTemplate), m_pSheet(pSheet)
{
    m_nIDTemplate = nIDTemplate;
}

BOOL CHFDatePage::OnInitDialog()
{
    using namespace hf_date_page;
    CPropertyPage::OnInitDialog();
    HFSETTINGSPART& part = Part();
    // The text is read below as a terminated string, both by the parser and by CString, so the
    // last unit is forced to zero in case the record came in full.
    part.szDateText[std::size(part.szDateText) - 1] = 0;
    if (CComboBox* pLanguage = Combo(this, IDC_HF_LANGUAGE)) {
        for (LPCWSTR psz : kLanguages)
            pLanguage->AddString(psz);
        pLanguage->SetCurSel(kChineseLanguage);
    }
    if (CComboBox* pCalendar = Combo(this, IDC_HF_CALENDAR)) {
        pCalendar->AddString(kCalendar);
        pCalendar->SetCurSel(0);
    }
    const CString strPattern = ParseHFDatePattern(part.szDateText);
    // The first pattern stays selected when the date is hidden or the stored text holds none of
    // the known patterns, as a fixed text does.
    int nSelected = 0;
    if (CComboBox* pFormats = Combo(this, IDC_HF_DATE_FORMAT)) {
        for (int i = 0; i < kHFDatePatterns; ++i) {
            pFormats->AddString(ExampleOf(kHFDatePatternTexts[i]));
            if (part.bDateShown != 0 && strPattern == kHFDatePatternTexts[i])
                nSelected = i;
        }
        pFormats->SetCurSel(nSelected);
    }
    if (CWnd* pFixed = GetDlgItem(IDC_HF_FIXED_TEXT))
        pFixed->SendMessage(EM_LIMITTEXT, kFixedTextLimit, 0);
    if (part.bAutoUpdate == 0 || part.bDateShown == 0)
        m_strFixedText = CString(part.szDateText).Left(kFixedTextLimit);
    SetDlgItemText(IDC_HF_FIXED_TEXT, m_strFixedText);
    ApplyEnabling();
    ShowItems();
    return TRUE;
}

// Derives the enabled state from the two flags alone, so it can be called after any change to
// them. With the date shown and automatic, the format and language boxes are enabled and the fixed
// text is not; with fixed text it is the reverse. The calendar box stays disabled in both cases,
// and a hidden date disables the whole list.
void CHFDatePage::ApplyEnabling()
{
    const HFSETTINGSPART& part = Part();
    const BOOL bShown = part.bDateShown != 0;
    const BOOL bAuto = part.bAutoUpdate != 0;
    CheckDlgButton(IDC_HF_DATE, bShown ? BST_CHECKED : BST_UNCHECKED);
    if (bShown)
        CheckRadioButton(IDC_HF_AUTO_UPDATE, IDC_HF_FIXED, bAuto ? IDC_HF_AUTO_UPDATE : IDC_HF_FIXED);
    for (UINT nID : hf_date_page::kDateControls) {
        BOOL bEnable = bShown;
        if (nID == IDC_HF_DATE_FORMAT || nID == IDC_HF_LANGUAGE)
            bEnable = bShown && bAuto;
        else if (nID == IDC_HF_FIXED_TEXT)
            bEnable = bShown && !bAuto;
        else if (nID == IDC_HF_CALENDAR)
            bEnable = FALSE;
        if (CWnd* pControl = GetDlgItem(nID))
            pControl->EnableWindow(bEnable);
    }
}

BOOL CHFDatePage::IsChecked(UINT nID) const
{
    return IsDlgButtonChecked(nID) == BST_CHECKED;
}

void CHFDatePage::OnDateShown()
{
    // The flag is flipped first because ApplyEnabling sets the check box from it.
    Part().bDateShown = Part().bDateShown != 0 ? 0 : 1;
    ApplyEnabling();
    RepaintPreview();
}

void CHFDatePage::OnAutoUpdate()
{
    Part().bAutoUpdate = 1;
    // No repaint is needed: the previews depend on whether the date is shown, not on how it is
    // updated.
    ApplyEnabling();
}

void CHFDatePage::OnFixed()
{
    Part().bAutoUpdate = 0;
    ApplyEnabling();
}

// Keeps the typed text in the part as soon as the focus leaves the box. StoreDateText fills the
// same buffer again when the sheet is applied, so in automatic mode a pattern then replaces this
// text.
void CHFDatePage::OnFixedTextLeft()
{
    GetDlgItemText(IDC_HF_FIXED_TEXT, m_strFixedText);
    m_strFixedText = m_strFixedText.Left(hf_date_page::kFixedTextLimit);
    hf_date_page::CopyText(Part().szDateText, static_cast<int>(std::size(Part().szDateText)), m_strFixedText);
}

void CHFDatePage::StoreDateText()
{
    // A page without a window has no controls to read; its part keeps the text it came with.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    HFSETTINGSPART& part = Part();
    CString strText;
    if (part.bAutoUpdate != 0) {
        CComboBox* pFormats = hf_date_page::Combo(this, IDC_HF_DATE_FORMAT);
        const int nEntry = pFormats != nullptr ? pFormats->GetCurSel() : 0;
        // With nothing selected GetCurSel gives a negative index, and the first pattern is taken
        // instead.
        strText = MakeHFDateSpec(kHFDatePatternTexts[nEntry >= 0 && nEntry < kHFDatePatterns ? nEntry : 0]);
    } else {
        GetDlgItemText(IDC_HF_FIXED_TEXT, m_strFixedText);
        strText = m_strFixedText.Left(hf_date_page::kFixedTextLimit);
    }
    hf_date_page::CopyText(part.szDateText, static_cast<int>(std::size(part.szDateText)), strText);
}

void CHFDatePage::ApplyToAll(CHFDatePage* pOther)
{
    // Only this page's part gets the mark; the other page contributes its date text alone.
    Part().bAppliedToAll = 1;
    if (pOther != nullptr)
        pOther->StoreDateText();
    m_pSheet->SetApplied();
    StoreDateText();
    CloseSheet();
}

void CHFDatePage::CloseSheet()
{
    // Posted, not sent: the close is handled after the current click handler returns, so the
    // handler can still read the controls.
    m_pSheet->PostMessage(WM_CLOSE);
}

void CHFDatePage::RepaintPreview()
{
    const CRect rc = bullet_draw::ItemRect(m_hWnd, IDC_HF_PREVIEW);
    InvalidateRect(&rc, FALSE);
}

void CHFDatePage::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcPreview = bullet_draw::ItemRect(m_hWnd, IDC_HF_PREVIEW);
    bullet_draw::DrawOffscreen(&dc, rcPreview, [this](CDC* pDC, const CRect& rc) {
        // The page receives only a width and a height, so it draws from the origin 0, 0. The frame
        // comes afterwards and lies on top of whatever the page drew near the edge.
        DrawPreview(pDC, rc.Width(), rc.Height());
        CPen frame(PS_SOLID, 1, ::GetSysColor(COLOR_INACTIVECAPTION));
        CPen* pOld = pDC->SelectObject(&frame);
        pDC->MoveTo(1, 1);
        pDC->LineTo(rc.Width() - 1, 1);
        pDC->LineTo(rc.Width() - 1, rc.Height() - 1);
        pDC->LineTo(1, rc.Height() - 1);
        pDC->LineTo(1, 1);
        pDC->SelectObject(pOld);
    });
}

// A rectangle's outline in black, square-ended and mitred.
void CHFDatePage::DrawBox(CDC* pDC, const CRect& rc, int nWidth, BOOL bDashed)
{
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    // A geometric pen takes its colour from the brush and allows the end and join styles, which a
    // cosmetic pen does not.
    CPen pen(PS_GEOMETRIC | (bDashed ? PS_DASH : PS_SOLID) | PS_ENDCAP_SQUARE | PS_JOIN_MITER, nWidth, &brush);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);
    pDC->LineTo(rc.right, rc.bottom);
    pDC->LineTo(rc.left, rc.bottom);
    pDC->LineTo(rc.left, rc.top);
    pDC->SelectObject(pOld);
}

void CHFDatePage::DrawItemBox(CDC* pDC, const CRect& rc, LONG bShown)
{
    DrawBox(pDC, rc, bShown != 0 ? 2 : 1, FALSE);
}
