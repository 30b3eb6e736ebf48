/*
 * Shows an action's settings from the sheet's working copy as dialog controls and stores what the
 * user changes back into that copy. The pages follow one path: OnInitDialog reads the record
 * through GetAniBtnSheet and fills the controls, then the message map sends clicks and focus
 * losses to handlers that store the new value through EditParam. Control identifiers in a radio
 * group are consecutive, so a handler gets the value to store by subtraction. Typed numbers are
 * read when their box loses focus, and the box is then rewritten from the value that was read.
 */
#include "legacydialogs/AniBtnActionPages.h"

#include <algorithm>

#include "legacydialogs/AniBtnSheet.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_action_pages {

// The radio with this identifier stands for value 0, so 1603 stands for 2 on the show page. The
// series page has a second group that starts two higher.
constexpr UINT kFirstRadio = 1601;
constexpr UINT kFirstCheck = 1101;
constexpr int kSpinMaximum = 268435455;
// Held in nSpeed when the speed is the number in dCustomSpeed and not a list entry.
constexpr int kCustomSpeed = -1;
// This is also the index of the third entry in the direction list, so it must match the order in
// which CAniBtnAnimatePage::OnInitDialog adds the texts.
constexpr int kBothWays = 2;
// The speed entries in list order; an entry's index is its speed.
constexpr UINT kSpeedTexts[] = {3362, 3361, 3360, 3363};
constexpr UINT kTextBothWays = 3358;

// The two direction texts the host's wording asks for.
void DirectionTexts(int nWording, UINT* pnFirst, UINT* pnSecond)
{
    // Both outputs are set for any nWording, because values other than 1 and 2 share the default
    // pair.
    switch (nWording) {
    case 1: *pnFirst = 3398; *pnSecond = 3399; break;  // clockwise, counterclockwise
    case 2: *pnFirst = 3400; *pnSecond = 3401; break;  // increase, decrease
    default: *pnFirst = 3356; *pnSecond = 3357; break; // forward, backward
    }
}

// Checks the radio of value nValue in the group first .. first + nCount - 1; none for a value
// outside it.
void CheckRadioOf(HWND hPage, UINT nFirst, int nCount, int nValue)
{
    // CheckDlgButton changes only the button it names, so the others in the group are cleared here
    // too. With nFirst 1601, nCount 3 and nValue 2, the buttons 1601 and 1602 are cleared and 1603
    // is checked; nValue 3 clears all three.
    for (int i = 0; i < nCount; ++i)
        ::CheckDlgButton(hPage, static_cast<int>(nFirst) + i, i == nValue ? BST_CHECKED : BST_UNCHECKED);
}

LRESULT Send(HWND hPage, UINT nID, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageW(hPage, static_cast<int>(nID), nMsg, wParam, lParam);
}

// One decimal is shown, so 1500 gives 1.5 and 1549 gives 1.5 as well; the stored milliseconds can
// be finer than the text.
CString Seconds(int nMilliseconds) { return FormatNumber(u"%.1f", nMilliseconds * 0.001); }

} // namespace ani_btn_action_pages

// ---- Show/hide ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnShowPage, CAniBtnPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1603, OnActionClicked)
    ON_BN_CLICKED(1101, OnSelectAfterClicked)
    ON_BN_CLICKED(1102, OnFadeClicked)
END_MESSAGE_MAP()

BOOL CAniBtnShowPage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    CheckRadioOf(m_hWnd, kFirstRadio, 3, record.nShowAction);
    SetCheck(1101, record.nSelectAfter != 0);
    SetCheck(1102, record.nFade != 0);
    return TRUE;
}

void CAniBtnShowPage::OnActionClicked(UINT nID)
{
    // The message map passes only 1601 to 1603, so the unsigned subtraction cannot wrap: 1602
    // stores 1.
    const int nAction = static_cast<int>(nID - ani_btn_action_pages::kFirstRadio);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nShowAction = nAction; });
}

void CAniBtnShowPage::OnSelectAfterClicked()
{
    const int nValue = IsChecked(1101) ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nSelectAfter = nValue; });
}

void CAniBtnShowPage::OnFadeClicked()
{
    const int nValue = IsChecked(1102) ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nFade = nValue; });
}

// ---- Speed -------------------------------------------------------------------------------

void CAniBtnSpeedPage::FillSpeed(UINT nID, BOOL bNegativeAsZero)
{
    using namespace ani_btn_action_pages;
    // Emptying the list first lets the box be filled again without doubled entries.
    Send(m_hWnd, nID, CB_RESETCONTENT);
    for (UINT nText : kSpeedTexts)
        Send(m_hWnd, nID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nText).GetString()));
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    if (record.nSpeed != kCustomSpeed) {
        Send(m_hWnd, nID, CB_SETCURSEL, static_cast<WPARAM>(record.nSpeed));
        return;
    }
    // No entry may stay selected for a custom speed. This comes before the text is set, because
    // clearing the selection also clears the edit field.
    Send(m_hWnd, nID, CB_SETCURSEL, static_cast<WPARAM>(-1));
    // Only the shown text is raised to 0: a record with -2.5 keeps it here, while the box reads
    // 0.000 with bNegativeAsZero and -2.500 without. The two formats give the same text, since the
    // 0 flag has no width to pad.
    const double dSpeed = bNegativeAsZero && record.dCustomSpeed < 0 ? 0.0 : record.dCustomSpeed;
    SetDlgItemText(nID, FormatNumber(bNegativeAsZero ? u"%0.3f" : u"%.3f", dSpeed));
}

// An entry gives its speed; a typed number the custom speed, never negative.
void CAniBtnSpeedPage::ReadSpeed(UINT nID)
{
    using namespace ani_btn_action_pages;
    // CB_GETCURSEL gives -1 when no entry is selected, and the box's text is then taken as a
    // number.
    const int nItem = static_cast<int>(Send(m_hWnd, nID, CB_GETCURSEL));
    if (nItem >= 0) {
        // dCustomSpeed is left alone, so the last typed number stays in the record while a named
        // speed is in use.
        GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nSpeed = nItem; });
        return;
    }
    // ReadNumber gives 0 for a text that is no number, so both "abc" and "-3" become a custom
    // speed of 0.
    const double dSpeed = std::max(0.0, ReadNumber(GetItemText(nID)));
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) {
        record.nSpeed = kCustomSpeed;
        record.dCustomSpeed = dSpeed;
    });
    // The record keeps the number as read and only the text is rounded: 1.23456 is stored, 1.235
    // is shown.
    SetDlgItemText(nID, FormatNumber(u"%0.3f", dSpeed));
}

// ---- Animate -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnAnimatePage, CAniBtnSpeedPage)
    ON_CBN_SELCHANGE(1301, OnDirectionChanged)
    ON_CBN_KILLFOCUS(1301, OnDirectionLeft)
    ON_CBN_KILLFOCUS(1302, OnSpeedLeft)
    ON_BN_CLICKED(1101, OnOnceClicked)
END_MESSAGE_MAP()

BOOL CAniBtnAnimatePage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnSpeedPage::OnInitDialog();
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    SetDlgItemText(1501, record.szAnimation);
    UINT nFirst = 0, nSecond = 0;
    DirectionTexts(record.nWording, &nFirst, &nSecond);
    // The order counts: an entry's index is the value stored in nDirection, and the third must be
    // kBothWays.
    for (UINT nText : {nFirst, nSecond, kTextBothWays})
        Send(m_hWnd, 1301, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nText).GetString()));
    Send(m_hWnd, 1301, CB_SETCURSEL, static_cast<WPARAM>(record.nDirection));
    FillSpeed(1302, FALSE);
    if (record.nDirection == kBothWays)
        Enable(1101, FALSE);
    else
        SetCheck(1101, record.nOnce != 0);
    return TRUE;
}

// Playing once means nothing while the animation runs both ways.
void CAniBtnAnimatePage::OnDirectionChanged()
{
    // Only the check box follows the list at once; the direction itself is stored in
    // OnDirectionLeft, when the list loses focus.
    Enable(1101, ani_btn_action_pages::Send(m_hWnd, 1301, CB_GETCURSEL) != ani_btn_action_pages::kBothWays);
}

void CAniBtnAnimatePage::OnDirectionLeft()
{
    const int nItem = static_cast<int>(ani_btn_action_pages::Send(m_hWnd, 1301, CB_GETCURSEL));
    // With nothing selected the record keeps the direction it had.
    if (nItem < 0)
        return;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nDirection = nItem; });
}

void CAniBtnAnimatePage::OnSpeedLeft() { ReadSpeed(1302); }

void CAniBtnAnimatePage::OnOnceClicked()
{
    const int nValue = IsChecked(1101) ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nOnce = nValue; });
}

// ---- Move --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnMovePage, CAniBtnSpeedPage)
    ON_CBN_KILLFOCUS(1301, OnSpeedLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnTargetClicked)
END_MESSAGE_MAP()

BOOL CAniBtnMovePage::OnInitDialog()
{
    CAniBtnSpeedPage::OnInitDialog();
    // Control 1301 is the speed box on this page, while on the animate page the same identifier is
    // the direction list.
    FillSpeed(1301, TRUE);
    ani_btn_action_pages::CheckRadioOf(m_hWnd, ani_btn_action_pages::kFirstRadio, 2,
                                       GetAniBtnSheet()->GetWorkingCopy().nMoveBack);
    return TRUE;
}

void CAniBtnMovePage::OnSpeedLeft() { ReadSpeed(1301); }

void CAniBtnMovePage::OnTargetClicked(UINT nID)
{
    const int nValue = static_cast<int>(nID - ani_btn_action_pages::kFirstRadio);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nMoveBack = nValue; });
}

// ---- Series ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnSeriesPage, CAniBtnPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnExecutionClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1603, 1605, OnStopClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1101, 1103, OnBeforeClicked)
    ON_EN_KILLFOCUS(1201, OnPauseLeft)
    ON_EN_KILLFOCUS(1202, OnElapsedLeft)
END_MESSAGE_MAP()

BOOL CAniBtnSeriesPage::OnInitDialog()
{
    using namespace ani_btn_action_pages;
    CAniBtnPage::OnInitDialog();
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    CheckRadioOf(m_hWnd, kFirstRadio, 2, record.nSeriesOneByOne);
    // The second group starts at 1603, so nStopCondition 0 to 2 checks 1603 to 1605.
    CheckRadioOf(m_hWnd, kFirstRadio + 2, 3, record.nStopCondition);
    ApplyExecutionState(record.nSeriesOneByOne == 1);
    SetCheck(1101, record.nCancelSelection != 0);
    SetCheck(1102, record.nStopAnimations != 0);
    SetCheck(1103, record.nClearTracks != 0);
    SetDlgItemText(1201, Seconds(record.nPause));
    SetDlgItemText(1202, Seconds(record.nElapsed));
    // The 32-bit message takes the low end in wParam and the high end in lParam. The older
    // UDM_SETRANGE has 16-bit ends and could not carry this maximum.
    for (UINT nSpin : {1901u, 1902u})
        Send(m_hWnd, nSpin, UDM_SETRANGE32, 0, kSpinMaximum);
    return TRUE;
}

// One after another pauses between the actions; all at once stops by a condition.
void CAniBtnSeriesPage::ApplyExecutionState(BOOL bOneByOne)
{
    // The two modes use opposite sets of controls, so each call sets both sides. Disabled controls
    // keep their contents, and the record is not touched.
    Enable(1201, bOneByOne);
    for (UINT nID : {1202u, 1603u, 1604u, 1605u})
        Enable(nID, !bOneByOne);
}

void CAniBtnSeriesPage::OnExecutionClicked(UINT nID)
{
    const int nValue = static_cast<int>(nID - ani_btn_action_pages::kFirstRadio);
    ApplyExecutionState(nValue == 1);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nSeriesOneByOne = nValue; });
}

void CAniBtnSeriesPage::OnStopClicked(UINT nID)
{
    // The second group's own start is taken off as well: 1604 - 1601 - 2 stores 1.
    const int nValue = static_cast<int>(nID - ani_btn_action_pages::kFirstRadio - 2);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nStopCondition = nValue; });
}

void CAniBtnSeriesPage::OnBeforeClicked(UINT nID)
{
    const int nValue = IsChecked(nID) ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) {
        // The message map passes only 1101 to 1103, so the last branch is 1103.
        int& nField = nID == 1101 ? record.nCancelSelection : nID == 1102 ? record.nStopAnimations : record.nClearTracks;
        nField = nValue;
    });
}

// Both time boxes go through here. A typed 2.5 returns 2500 and is shown as 2.5 again; a negative
// number or a text that is no number returns 0 and is shown as 0.0, so the user sees what was
// taken.
int CAniBtnSeriesPage::ReadSeconds(UINT nID)
{
    const int nMilliseconds = SecondsToMilliseconds(ReadNumber(GetItemText(nID)));
    SetDlgItemText(nID, ani_btn_action_pages::Seconds(nMilliseconds));
    return nMilliseconds;
}

void CAniBtnSeriesPage::OnPauseLeft()
{
    const int nPause = ReadSeconds(1201);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nPause = nPause; });
}

void CAniBtnSeriesPage::OnElapsedLeft()
{
    const int nElapsed = ReadSeconds(1202);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nElapsed = nElapsed; });
}
