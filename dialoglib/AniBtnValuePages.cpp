// The pages of a measured variable and of a track.

#include "dialoglib/AniBtnPages.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "dialoglib/PrecisionChoices.h"
#include "dialoglib/ValueText.h"
#include "platform/base/Resource.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_value_pages {

// The ids match the page templates, and the message maps repeat them as plain numbers, so a change
// has to be made in all three places.
constexpr int kUnitList = 44250;
constexpr int kPrecisionList = 44251;
constexpr int kAtMost180Check = 44150;
constexpr int kDefaultPrecisionEntry = 2;
constexpr int kUnitsPerKind = 3;

constexpr int kCountEdit = 44050;
constexpr int kCountSpin = 44400;
constexpr int kContinuousRadio = 44200, kDiscreteRadio = 44201;
constexpr int kPointsCheck = 44150;
constexpr int kMostSamples = 268435455;

// Returns the first of three consecutive text ids, so an angle uses 5500 to 5502. 0 means the kind
// has no units, and the page then disables its list.
UINT FirstUnitText(int nKind)
{
    switch (nKind) {
    case kQuantityAngle: return 5500;
    case kQuantityLength: return 5504;
    case kQuantityArea: return 5510;
    default: return 0;
    }
}

} // namespace ani_btn_value_pages

// ---- Measure

BEGIN_MESSAGE_MAP(CAniBtnValuePage, CAniBtnPage)
    ON_CBN_CLOSEUP(44251, OnPrecisionChosen)
    ON_CBN_SELCHANGE(44251, OnPrecisionChosen)
    ON_CBN_CLOSEUP(44250, OnUnitChosen)
    ON_CBN_SELCHANGE(44250, OnUnitChosen)
    ON_BN_CLICKED(44150, OnAtMost180Clicked)
END_MESSAGE_MAP()

BOOL CAniBtnValuePage::OnInitDialog()
{
    using namespace ani_btn_value_pages;
    CAniBtnPage::OnInitDialog();
    const HWND hPrecision = ::GetDlgItem(m_hWnd, kPrecisionList);
    // A stored precision that is not among the choices shows the default entry, but the record
    // keeps its own value until the user chooses from the list.
    int nEntry = kDefaultPrecisionEntry;
    for (int i = 0; i < kPrecisionChoiceCount; ++i) {
        ::SendMessageW(hPrecision, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPrecisionChoiceTexts[i]));
        if (kPrecisionChoices[i] == Working().nPrecision)
            nEntry = i;
    }
    ::SendMessageW(hPrecision, CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
    const int nKind = Working().nVariableKind;
    const HWND hUnits = ::GetDlgItem(m_hWnd, kUnitList);
    // The unit index counts from 0 within the kind: a length with index 1 selects the text 5505.
    // Without units the list stays empty and the stored index is left alone.
    if (const UINT nFirst = FirstUnitText(nKind); nFirst != 0) {
        for (int i = 0; i < kUnitsPerKind; ++i)
            ::SendMessageW(hUnits, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nFirst + i).GetString()));
        ::SendMessageW(hUnits, CB_SETCURSEL, static_cast<WPARAM>(Working().nUnitIndex), 0);
    } else {
        ::EnableWindow(hUnits, FALSE);
    }
    CheckDlgButton(kAtMost180Check, Working().bAtMost180 != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::ShowWindow(::GetDlgItem(m_hWnd, kAtMost180Check), nKind == kQuantityAngle ? SW_SHOW : SW_HIDE);
    return TRUE;
}

// Entries 0-5 are 0-5 decimals; anything else keeps two.
void CAniBtnValuePage::OnPrecisionChosen()
{
    using namespace ani_btn_value_pages;
    // With nothing selected CB_GETCURSEL answers CB_ERR, which is -1; the range test turns that
    // into entry 2 instead of reading before the array. Both closing the list and changing its
    // selection lead here, so one choice may run this twice, with the same result.
    const LRESULT nChosen = SendDlgItemMessage(kPrecisionList, CB_GETCURSEL, 0, 0);
    const bool bListed = nChosen >= 0 && nChosen < kPrecisionChoiceCount;
    Working().nPrecision = kPrecisionChoices[bListed ? nChosen : kDefaultPrecisionEntry];
}

// Unlike the precision, a missing selection keeps the previous unit rather than falling back to a
// default.
void CAniBtnValuePage::OnUnitChosen()
{
    const LRESULT nChosen = SendDlgItemMessage(ani_btn_value_pages::kUnitList, CB_GETCURSEL, 0, 0);
    if (nChosen >= 0)
        Working().nUnitIndex = static_cast<int>(nChosen);
}

void CAniBtnValuePage::OnAtMost180Clicked()
{
    Working().bAtMost180 = IsDlgButtonChecked(ani_btn_value_pages::kAtMost180Check) == BST_CHECKED ? 1 : 0;
}

// ---- Track

BEGIN_MESSAGE_MAP(CAniBtnTrackPage, CAniBtnPage)
    ON_EN_KILLFOCUS(44050, OnCountLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 44200, 44201, OnFormClicked)
    ON_BN_CLICKED(44150, OnPointsClicked)
END_MESSAGE_MAP()

BOOL CAniBtnTrackPage::OnInitDialog()
{
    using namespace ani_btn_value_pages;
    CAniBtnPage::OnInitDialog();
    SetItemNumber(kCountEdit, u"%.0f", Working().nTrackSamples);
    // The 32-bit message is needed because UDM_SETRANGE holds limits of at most 32767.
    SendDlgItemMessage(kCountSpin, UDM_SETRANGE32, 0, kMostSamples);
    // Only a track that traces a point has a choice of form. For other tracks the radios and the
    // check stay blank and disabled, and their record fields keep their values.
    const BOOL bChoice = Working().bTrackTracesPoint != 0;
    if (bChoice) {
        CheckRadioButton(kContinuousRadio, kDiscreteRadio,
                         Working().bTrackNotJoined != 0 ? kDiscreteRadio : kContinuousRadio);
        CheckDlgButton(kPointsCheck, Working().bTrackPointsShown != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    for (int nID : {kContinuousRadio, kDiscreteRadio, kPointsCheck})
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), bChoice);
    // This must follow the loop, which enables the check along with the radios; here it is
    // disabled again for separate points. Without the condition it would be enabled for a track
    // that has no choice.
    if (bChoice)
        EnablePointsCheck();
    return TRUE;
}

// Points are shown only on a curve; separate points are the samples themselves.
void CAniBtnTrackPage::EnablePointsCheck()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, ani_btn_value_pages::kPointsCheck), Working().bTrackNotJoined == 0);
}

// The typed count reaches the record when the edit loses focus, and the value actually stored is
// written back to the field.
void CAniBtnTrackPage::OnCountLeft()
{
    using namespace ani_btn_value_pages;
    const double d = std::trunc(ItemNumber(kCountEdit));
    // The limits are applied before the cast, since converting a double outside the int range is
    // undefined. Writing !(d > 0.0) also sends NaN to 0. So 12.7 becomes 12, -3 becomes 0 and
    // 300000000 becomes 268435455.
    Working().nTrackSamples = !(d > 0.0) ? 0 : d >= kMostSamples ? kMostSamples : static_cast<int>(d);
    SetItemNumber(kCountEdit, u"%.0f", Working().nTrackSamples);
}

void CAniBtnTrackPage::OnFormClicked(UINT nID)
{
    // The points flag is not touched here, so going to separate points and back to a curve finds
    // the earlier check mark again.
    Working().bTrackNotJoined = static_cast<int>(nID) == ani_btn_value_pages::kDiscreteRadio ? 1 : 0;
    EnablePointsCheck();
}

void CAniBtnTrackPage::OnPointsClicked()
{
    Working().bTrackPointsShown = IsDlgButtonChecked(ani_btn_value_pages::kPointsCheck) == BST_CHECKED ? 1 : 0;
}
