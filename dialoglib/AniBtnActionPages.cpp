// The pages of the buttons that act: show/hide, motion, move and series.

#include "dialoglib/AniBtnPages.h"

#include <algorithm>
#include <cmath>

#include "Pg/AniBtnParam.h"
#include "platform/base/Resource.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_action_pages {

// The ids of the three radios run on without a gap and in the order of the stored mode, so id
// minus 44200 is the mode itself. Renumbering one in the dialog template breaks both the reading
// and the writing of the record.
constexpr int kFirstShowRadio = 44200;
constexpr int kShowRadios = 3;
constexpr int kSelectCheck = 44150;
constexpr int kFadeCheck = 44151;

constexpr int kMotionText = 44000;
constexpr int kDirectionList = 44250;
constexpr int kMotionSpeedList = 44251;
constexpr int kPlayOnceCheck = 44150;
// The index of the third list entry, added after the two direction texts. EnablePlayOnce compares
// the list's choice with it, so it has to follow any change in the order of the entries.
constexpr int kBothWays = 2;
constexpr UINT IDS_BOTH_WAYS = 3358;

constexpr int kMoveSpeedList = 44250;
constexpr int kToTargetRadio = 44200, kToStartRadio = 44201;

constexpr int kTogetherRadio = 44200, kInOrderRadio = 44201;
constexpr int kPauseEdit = 44050, kStopTimeEdit = 44051;
constexpr int kFirstStopRadio = 44202, kLastStopRadio = 44204;
constexpr int kFirstFirstCheck = 44150;
constexpr int kPauseSpin = 44400, kStopTimeSpin = 44401;
// Serves both as the cap on a typed time and as the upper end of the spin ranges.
constexpr int kMostMilliseconds = 268435455;
constexpr double kMillisecondsPerSecond = 1000.0;

// The two directions of a set: rotation, change, or forward and backward.
void DirectionTexts(int nSet, UINT* pnFirst, UINT* pnSecond)
{
    // The set is the record's nSubKind. A value other than 1 or 2 gets the forward and backward
    // texts, so both results are filled in whatever comes.
    switch (nSet) {
    case 1: *pnFirst = 3398; *pnSecond = 3399; break;
    case 2: *pnFirst = 3400; *pnSecond = 3401; break;
    default: *pnFirst = 3356; *pnSecond = 3357; break;
    }
}

// Seconds typed, as whole milliseconds within 0..268435455.
int Milliseconds(double dSeconds)
{
    // The fraction of a millisecond is cut off, not rounded: 1.5 gives 1500, while 0.0004 gives
    // 0.4 and so 0.
    const double d = dSeconds * kMillisecondsPerSecond;
    // Written as a negated test so that a NaN, for which every comparison is false, also gives 0.
    if (!(d > 0.0))
        return 0;
    // The cap comes before the cast because converting a double too large for int is undefined.
    // 300000 seconds make 300000000 and are stored as 268435455.
    return d >= kMostMilliseconds ? kMostMilliseconds : static_cast<int>(d);
}

} // namespace ani_btn_action_pages

// ---- Show/hide

BEGIN_MESSAGE_MAP(CAniBtnShowPage, CAniBtnPage)
    ON_CONTROL_RANGE(BN_CLICKED, 44200, 44202, OnActionClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 44150, 44151, OnOptionClicked)
END_MESSAGE_MAP()

BOOL CAniBtnShowPage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    // A mode outside 0..2 checks no radio, and the record keeps that value until the user clicks
    // one.
    const int nAction = Working().nShowHideMode;
    if (nAction >= 0 && nAction < kShowRadios)
        CheckRadioButton(kFirstShowRadio, kFirstShowRadio + kShowRadios - 1, kFirstShowRadio + nAction);
    CheckDlgButton(kSelectCheck, Working().nShowHideOption != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kFadeCheck, Working().bFade != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The message map lets only 44200..44202 through, so the result stays within 0..2; 44201 stores 1.
void CAniBtnShowPage::OnActionClicked(UINT nID) { Working().nShowHideMode = static_cast<int>(nID) - ani_btn_action_pages::kFirstShowRadio; }

// Both checks share this handler. The map sends only 44150 and 44151, so an id that is not the
// first must be the fade check.
void CAniBtnShowPage::OnOptionClicked(UINT nID)
{
    const int nChecked = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
    if (static_cast<int>(nID) == ani_btn_action_pages::kSelectCheck)
        Working().nShowHideOption = nChecked;
    else
        Working().bFade = nChecked;
}

// ---- Motion

BEGIN_MESSAGE_MAP(CAniBtnAnimatePage, CAniBtnPage)
    ON_CBN_SELCHANGE(44250, OnDirectionChanged)
    ON_CBN_KILLFOCUS(44250, OnDirectionChanged)
    ON_CBN_KILLFOCUS(44251, OnSpeedLeft)
    ON_CBN_SELCHANGE(44251, OnSpeedLeft)
    ON_BN_CLICKED(44150, OnPlayOnceClicked)
END_MESSAGE_MAP()

BOOL CAniBtnAnimatePage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    SetDlgItemText(kMotionText, CString(Working().szMotion));
    // The record's sub-kind picks the pair of texts before the list is filled.
    UINT nFirst = 0, nSecond = 0;
    DirectionTexts(Working().nSubKind, &nFirst, &nSecond);
    // The entries go in as 0, 1 and 2, which are the values of nMotionMode, so the mode selects
    // its entry directly. Each loaded text is a temporary that lives until SendMessageW returns,
    // and the list keeps its own copy.
    const HWND hDirections = ::GetDlgItem(m_hWnd, kDirectionList);
    for (UINT nText : {nFirst, nSecond, IDS_BOTH_WAYS})
        ::SendMessageW(hDirections, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nText).GetString()));
    ::SendMessageW(hDirections, CB_SETCURSEL, static_cast<WPARAM>(Working().nMotionMode), 0);
    CheckDlgButton(kPlayOnceCheck, Working().bRunOnce != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Has to come after the selection is set, since it asks the list and not the record.
    EnablePlayOnce();
    FillSpeedList(kMotionSpeedList);
    return TRUE;
}

// A choice shown is a choice kept, whether or not the list is left before OK.
void CAniBtnAnimatePage::OnDirectionChanged()
{
    // With nothing selected the answer is CB_ERR, which is -1; the test below then leaves the
    // stored mode alone.
    const LRESULT nChosen = SendDlgItemMessage(ani_btn_action_pages::kDirectionList, CB_GETCURSEL, 0, 0);
    if (nChosen >= 0)
        Working().nMotionMode = static_cast<int>(nChosen);
    EnablePlayOnce();
}

// Greys the play-once check while "both ways" is chosen. Only the control changes: bRunOnce keeps
// its value and shows again when another direction is picked.
void CAniBtnAnimatePage::EnablePlayOnce()
{
    using namespace ani_btn_action_pages;
    const LRESULT nChosen = SendDlgItemMessage(kDirectionList, CB_GETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPlayOnceCheck), nChosen != kBothWays);
}

// Reached both when an entry is picked and when the list loses focus; the second case is what
// catches a typed speed.
void CAniBtnAnimatePage::OnSpeedLeft() { TakeSpeed(ani_btn_action_pages::kMotionSpeedList); }

void CAniBtnAnimatePage::OnPlayOnceClicked()
{
    Working().bRunOnce = IsDlgButtonChecked(ani_btn_action_pages::kPlayOnceCheck) == BST_CHECKED ? 1 : 0;
}

// ---- Move

BEGIN_MESSAGE_MAP(CAniBtnMovePage, CAniBtnPage)
    ON_CBN_KILLFOCUS(44250, OnSpeedLeft)
    ON_CBN_SELCHANGE(44250, OnSpeedLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 44200, 44201, OnTargetClicked)
END_MESSAGE_MAP()

BOOL CAniBtnMovePage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    FillSpeedList(kMoveSpeedList);
    // Any nonzero flag counts as the start position; clicks write back just 0 or 1.
    CheckRadioButton(kToTargetRadio, kToStartRadio, Working().bToStartPosition != 0 ? kToStartRadio : kToTargetRadio);
    return TRUE;
}

void CAniBtnMovePage::OnSpeedLeft() { TakeSpeed(ani_btn_action_pages::kMoveSpeedList); }

void CAniBtnMovePage::OnTargetClicked(UINT nID) { Working().bToStartPosition = static_cast<int>(nID) == ani_btn_action_pages::kToStartRadio ? 1 : 0; }

// ---- Series

BEGIN_MESSAGE_MAP(CAniBtnSeriesPage, CAniBtnPage)
    ON_CONTROL_RANGE(BN_CLICKED, 44200, 44201, OnOrderClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 44150, 44152, OnFirstClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 44202, 44204, OnStopClicked)
    ON_EN_KILLFOCUS(44050, OnPauseLeft)
    ON_EN_KILLFOCUS(44051, OnStopTimeLeft)
END_MESSAGE_MAP()

BOOL CAniBtnSeriesPage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    CheckRadioButton(kTogetherRadio, kInOrderRadio, Working().bSeriesInOrder != 0 ? kInOrderRadio : kTogetherRadio);
    // The order here must match the check ids 44150 to 44152 and the pointer array in
    // OnFirstClicked, because both go by position.
    const int arrFirst[] = {Working().bDeselectAll, Working().bStopAllMotions, Working().bClearAllTracks};
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kFirstFirstCheck + i, arrFirst[i] != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A condition outside 0..2 leaves all three stop radios unchecked.
    const int nStop = Working().nStopCondition;
    if (nStop >= 0 && nStop <= kLastStopRadio - kFirstStopRadio)
        CheckRadioButton(kFirstStopRadio, kLastStopRadio, kFirstStopRadio + nStop);
    // The record counts milliseconds and the box shows seconds with one decimal: 1500 appears as
    // 1.5.
    SetItemNumber(kPauseEdit, u"%.1f", Working().nPause / kMillisecondsPerSecond);
    SetItemNumber(kStopTimeEdit, u"%.1f", Working().nElapsed / kMillisecondsPerSecond);
    // The 32-bit range message is needed because the older UDM_SETRANGE carries 16-bit limits.
    for (int nSpin : {kPauseSpin, kStopTimeSpin})
        SendDlgItemMessage(nSpin, UDM_SETRANGE32, 0, kMostMilliseconds);
    EnableByOrder();
    return TRUE;
}

// One after another pauses between the actions; together stops on its condition.
void CAniBtnSeriesPage::EnableByOrder()
{
    using namespace ani_btn_action_pages;
    // The state comes from the record, not from the radios, so the record must be up to date
    // before this is called.
    const BOOL bInOrder = Working().bSeriesInOrder != 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kPauseEdit), bInOrder);
    ::EnableWindow(::GetDlgItem(m_hWnd, kStopTimeEdit), !bInOrder);
    for (int nID = kFirstStopRadio; nID <= kLastStopRadio; ++nID)
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), !bInOrder);
}

void CAniBtnSeriesPage::OnOrderClicked(UINT nID)
{
    // Stored first, since EnableByOrder reads this field.
    Working().bSeriesInOrder = static_cast<int>(nID) == ani_btn_action_pages::kInOrderRadio ? 1 : 0;
    EnableByOrder();
}

void CAniBtnSeriesPage::OnFirstClicked(UINT nID)
{
    const int nChecked = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
    // Indexed by id minus 44150. The map's range 44150..44152 is what keeps the index inside the
    // three entries, so widening the range needs a longer array.
    int* arrFields[] = {&Working().bDeselectAll, &Working().bStopAllMotions, &Working().bClearAllTracks};
    *arrFields[nID - ani_btn_action_pages::kFirstFirstCheck] = nChecked;
}

// 44202 stores 0 and 44204 stores 2, the same offsets OnInitDialog uses to check the radio.
void CAniBtnSeriesPage::OnStopClicked(UINT nID) { Working().nStopCondition = static_cast<int>(nID) - ani_btn_action_pages::kFirstStopRadio; }

void CAniBtnSeriesPage::OnPauseLeft()
{
    using namespace ani_btn_action_pages;
    Working().nPause = Milliseconds(ItemNumber(kPauseEdit));
    // Writing the stored value back shows the user what was kept: after typing -3 the box reads
    // 0.0.
    SetItemNumber(kPauseEdit, u"%.1f", Working().nPause / kMillisecondsPerSecond);
}

void CAniBtnSeriesPage::OnStopTimeLeft()
{
    using namespace ani_btn_action_pages;
    // Goes through the same limits as the pause, and is likewise shown again from the record.
    Working().nElapsed = Milliseconds(ItemNumber(kStopTimeEdit));
    SetItemNumber(kStopTimeEdit, u"%.1f", Working().nElapsed / kMillisecondsPerSecond);
}
