// The label page of the motion-button sheet, and what the sheet's own pages share.

#include "dialoglib/AniBtnPages.h"

#include <algorithm>
#include <cmath>

#include "Pg/AniBtnParam.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_obj_page {

constexpr int kNameText = 44000;
constexpr int kLabelEdit = 44050;
constexpr int kHideCheck = 44150;
constexpr int kColourButton = 44100;
constexpr int kFontButton = 44101;
// The record's field holds 256 units with its terminator.
constexpr int kLabelUnits = kAniBtnTextLength - 1;

// The four speeds in the order of their list entries, slow to high.
constexpr UINT kSpeedTexts[] = {3362, 3361, 3360, 3363};
// Lies outside the list indexes 0..3, which is how FillSpeedList knows to show dSpeed as a number
// instead of selecting an entry.
constexpr int kCustomSpeed = -1;

// Copies at most 255 units and zeroes the rest of the field, so the text is always terminated and
// no tail of a longer old label stays behind. "abc" gives 3 units and 253 zeros.
void CopyText(const CString& str, WCHAR* pDest)
{
    const int n = std::min(str.GetLength(), kLabelUnits);
    std::copy_n(str.GetString(), n, pDest);
    std::fill(pDest + n, pDest + kAniBtnTextLength, WCHAR{0});
}

} // namespace ani_btn_obj_page

CString CAniBtnPage::ItemText(int nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    return str;
}

void CAniBtnPage::SetItemNumber(int nID, const char16_t* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    SetDlgItemText(nID, str);
}

// Only NaN is turned into 0. An infinity comes through, so callers limit the result themselves, as
// TakeSpeed and Milliseconds do.
double CAniBtnPage::ItemNumber(int nID) const
{
    const double d = WcsToDoubleDecimal(ItemText(nID).GetString(), nullptr);
    return std::isnan(d) ? 0.0 : d;
}

void CAniBtnPage::FillSpeedList(int nID)
{
    using namespace ani_btn_obj_page;
    const HWND hList = ::GetDlgItem(m_hWnd, nID);
    for (UINT nText : kSpeedTexts)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nText).GetString()));
    // An index of 0..3 selects its entry; any other value, the custom -1 included, puts the speed
    // itself into the list's text.
    const int nSpeed = Working().nSpeedIndex;
    if (nSpeed >= 0 && nSpeed < static_cast<int>(std::size(kSpeedTexts)))
        ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nSpeed), 0);
    else
        SetItemNumber(nID, u"%.3f", Working().dSpeed);
}

// A chosen entry is its speed; a typed number, not below 0, the custom speed.
void CAniBtnPage::TakeSpeed(int nID)
{
    using namespace ani_btn_obj_page;
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, nID), CB_GETCURSEL, 0, 0);
    // dSpeed is left as it was here; the index alone tells that a listed speed applies.
    if (nChosen >= 0) {
        Working().nSpeedIndex = static_cast<int>(nChosen);
        return;
    }
    const double d = ItemNumber(nID);
    // Zero, negative and infinite input all become 0, and the box is then rewritten from the
    // record, so -2 turns into 0.000.
    Working().dSpeed = std::isfinite(d) && d > 0.0 ? d : 0.0;
    Working().nSpeedIndex = kCustomSpeed;
    SetItemNumber(nID, u"%0.3f", Working().dSpeed);
}

BEGIN_MESSAGE_MAP(CAniBtnObjPage, CAniBtnPage)
    ON_EN_KILLFOCUS(44050, OnLabelLeft)
    ON_BN_CLICKED(44150, OnHideClicked)
    ON_BN_CLICKED(44101, OnFontClicked)
    ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

void CAniBtnObjPage::DoDataExchange(CDataExchange* pDX)
{
    CAniBtnPage::DoDataExchange(pDX);
    // Binds the colour button to its member. This must have happened before OnInitDialog uses
    // m_colour, which is why the base call comes first there.
    DDX_Control(pDX, ani_btn_obj_page::kColourButton, m_colour);
}

BOOL CAniBtnObjPage::OnInitDialog()
{
    using namespace ani_btn_obj_page;
    CAniBtnPage::OnInitDialog();
    SetDlgItemText(kNameText, CString(Working().szDescription));
    // The same limit CopyText applies, so a label typed here is not cut short when it is stored.
    SendDlgItemMessage(kLabelEdit, EM_LIMITTEXT, kLabelUnits, 0);
    SetDlgItemText(kLabelEdit, CString(Working().szName));
    CheckDlgButton(kHideCheck, Working().bHideLabel != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_colour.SetDefaultText(u"");
    m_colour.SetSelectedColour(Working().dwFillEdited);
    return TRUE;
}

void CAniBtnObjPage::OnLabelLeft() { ani_btn_obj_page::CopyText(ItemText(ani_btn_obj_page::kLabelEdit), Working().szName); }

void CAniBtnObjPage::OnHideClicked()
{
    Working().bHideLabel = IsDlgButtonChecked(ani_btn_obj_page::kHideCheck) == BST_CHECKED ? 1 : 0;
}

// The picker's message carries the chosen colour in wParam.
LRESULT CAniBtnObjPage::OnColourChosen(WPARAM wParam, LPARAM)
{
    Working().dwFillEdited = static_cast<DWORD>(wParam);
    return 0;
}

// The font's look and face are the dialog's; its direction, character set and quality stay.
void CAniBtnObjPage::OnFontClicked()
{
    // A reference into the working record: the assignments below change the sheet's font directly,
    // and are reached only after OK.
    LOGFONTW& lf = Working().lfEdited;
    CFontDialog dlg(&lf, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    dlg.m_cf.rgbColors = 0;
    if (dlg.DoModal() != IDOK)
        return;
    // The choice is read into a separate structure so that fields can be copied one by one;
    // assigning the whole structure would also replace the direction, character set and quality.
    LOGFONTW chosen{};
    dlg.GetCurrentFont(&chosen);
    lf.lfHeight = chosen.lfHeight;
    lf.lfWidth = chosen.lfWidth;
    lf.lfWeight = chosen.lfWeight;
    lf.lfItalic = chosen.lfItalic;
    lf.lfUnderline = chosen.lfUnderline;
    lf.lfStrikeOut = chosen.lfStrikeOut;
    // Copies the whole fixed-length face array, terminator included.
    std::copy(std::begin(chosen.lfFaceName), std::end(chosen.lfFaceName), lf.lfFaceName);
    Working().crTextEdited = dlg.GetColor();
}
