/*
 * Fills the timing page and the media setup pages from the sheet's working copy when they open,
 * and writes each change back through EditOption, which replaces one field and keeps the rest.
 * Lists and the delay are stored when they lose focus, buttons on a click, the volume when the
 * slider is released. Trigger objects take another path: they arrive through AddTriggerObject and
 * must be there before OnInitDialog, which copies their names into list 1304. A registry of live
 * timing pages lets the callback form check its untyped user pointer before using it.
 */
#include "legacydialogs/AniTimePages.h"

#include <algorithm>

#include "legacydialogs/AniBtnPage.h"
#include "legacydialogs/AniOptionSheet.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_time_pages {

constexpr UINT kFirstStartText = 3303;
constexpr int kStartEntries = 3;
constexpr int kSpinMaximum = 0x0FFFFFFF;
constexpr int kMaxVolume = 100;

// One line of the repeat list: a resource text or a literal count, and the code stored in the
// record's nRepeat. A counted entry carries its count in the low bits, so 10 is 0x0100000A.
struct RepeatEntry {
    UINT nText;  // 0: the count itself
    const char16_t* pszCount;
    int nCode;
};
const RepeatEntry kRepeats[] = {
    {3306, nullptr, 0},          {0, u"2", 0x01000002}, {0, u"3", 0x01000003},     {0, u"4", 0x01000004},
    {0, u"5", 0x01000005},       {0, u"10", 0x0100000A}, {3307, nullptr, 0x02000000}, {3308, nullptr, 0x03000000},
};

// A function-local static is built on first use, so a page constructed during static
// initialisation still finds the list ready. There is no lock: pages are to be created, destroyed
// and looked up on one thread.
std::vector<CAniTimePage*>& LivePages()
{
    static std::vector<CAniTimePage*> s_pages;
    return s_pages;
}

LRESULT Send(HWND hPage, UINT nID, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageW(hPage, static_cast<int>(nID), nMsg, wParam, lParam);
}

} // namespace ani_time_pages

// Negative times count as zero. 3725 gives 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds,
// so 01:02:05; from 100 hours on the first field grows wider.
CString FormatPlayTime(int nSeconds)
{
    const int t = std::max(nSeconds, 0);
    const int nHours = t / 3600;
    const int nMinutes = (t - 3600 * nHours) / 60;
    CString str;
    str.Format(u"%02d:%02d:%02d", nHours, nMinutes, t % 60);
    return str;
}

// ---- Timing ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniTimePage, CAniOptionPage)
    ON_CBN_KILLFOCUS(1301, OnStartLeft)
    ON_EN_KILLFOCUS(1201, OnDelayLeft)
    ON_CBN_KILLFOCUS(1303, OnRepeatLeft)
    ON_BN_CLICKED(1101, OnRewindClicked)
    ON_BN_CLICKED(1601, OnSequenceClicked)
    ON_BN_CLICKED(1602, OnObjectTriggerClicked)
    ON_CBN_KILLFOCUS(1304, OnTriggerLeft)
END_MESSAGE_MAP()

CAniTimePage::CAniTimePage() : CAniOptionPage(kAniTimeTemplate) { ani_time_pages::LivePages().push_back(this); }

CAniTimePage::~CAniTimePage()
{
    auto& pages = ani_time_pages::LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

// Compares addresses without touching what pUser points to, so null or a page already destroyed
// gives null. The pointer must have been a CAniTimePage* when it became void*.
CAniTimePage* CAniTimePage::FromUser(void* pUser)
{
    const auto& pages = ani_time_pages::LivePages();
    const auto it = std::find(pages.begin(), pages.end(), static_cast<CAniTimePage*>(pUser));
    return it == pages.end() ? nullptr : *it;
}

int CAniTimePage::AddTriggerObject(void* pObject, const WCHAR* pszName)
{
    if (pszName == nullptr)
        return 0;
    m_arrTriggerNames.push_back(CString(pszName));
    m_arrTriggerValues.push_back(reinterpret_cast<ULONG_PTR>(pObject));
    return 1;
}

int AddTriggerObject(void* pObject, const WCHAR* pszName, void* pUser)
{
    CAniTimePage* pPage = CAniTimePage::FromUser(pUser);
    return pPage != nullptr ? pPage->AddTriggerObject(pObject, pszName) : 0;
}

BOOL CAniTimePage::OnInitDialog()
{
    using namespace ani_time_pages;
    CAniOptionPage::OnInitDialog();
    const ANIOPTIONPARAM& record = GetOptionSheet()->GetWorkingCopy();
    for (int i = 0; i < kStartEntries; ++i)
        Send(m_hWnd, 1301, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(kFirstStartText + static_cast<UINT>(i)).GetString()));
    // A start outside 1 to 3 is shown as 1, without changing the record; list items count from 0,
    // so start 3 selects item 2.
    const int nStart = record.nStart >= 1 && record.nStart <= kStartEntries ? record.nStart : 1;
    Send(m_hWnd, 1301, CB_SETCURSEL, static_cast<WPARAM>(nStart - 1));
    SetDlgItemText(1201, FormatNumber(u"%.1f", std::max(record.nDelay, 0) * 0.001));
    Enable(1302, FALSE);
    int nRepeat = 0;
    for (size_t i = 0; i < std::size(kRepeats); ++i) {
        const CString strText = kRepeats[i].nText != 0 ? LoadText(kRepeats[i].nText) : CString(kRepeats[i].pszCount);
        const LRESULT nItem = Send(m_hWnd, 1303, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
        Send(m_hWnd, 1303, CB_SETITEMDATA, static_cast<WPARAM>(nItem), kRepeats[i].nCode);
        // A code found in no entry leaves item 0 selected. Using i as the item index relies on
        // 1303 being an unsorted list.
        if (kRepeats[i].nCode == record.nRepeat)
            nRepeat = static_cast<int>(i);
    }
    Send(m_hWnd, 1303, CB_SETCURSEL, static_cast<WPARAM>(nRepeat));
    Check(1101, record.nRewind != 0);
    const bool bObjectTrigger = record.nTrigger != 0;
    Check(1601, !bObjectTrigger);
    Check(1602, bObjectTrigger);
    for (size_t i = 0; i < m_arrTriggerNames.size(); ++i) {
        Send(m_hWnd, 1304, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_arrTriggerNames[i].GetString()));
        // A trigger missing from the list leaves nothing selected, and the record keeps its value.
        if (m_arrTriggerValues[i] == record.nTrigger)
            Send(m_hWnd, 1304, CB_SETCURSEL, i);
    }
    if (!bObjectTrigger)
        Enable(1304, FALSE);
    Send(m_hWnd, 1901, UDM_SETRANGE32, 0, kSpinMaximum);
    return TRUE;
}

void CAniTimePage::OnStartLeft()
{
    const LRESULT nItem = ani_time_pages::Send(m_hWnd, 1301, CB_GETCURSEL);
    if (nItem < 0)
        return;
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nStart = static_cast<int>(nItem) + 1; });
}

void CAniTimePage::OnDelayLeft()
{
    CString str;
    GetDlgItemText(1201, str);
    const int nDelay = SecondsToMilliseconds(ReadNumber(str));
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nDelay = nDelay; });
    SetDlgItemText(1201, FormatNumber(u"%.1f", nDelay * 0.001));
}

void CAniTimePage::OnRepeatLeft()
{
    const LRESULT nItem = ani_time_pages::Send(m_hWnd, 1303, CB_GETCURSEL);
    if (nItem < 0)
        return;
    const int nCode = static_cast<int>(ani_time_pages::Send(m_hWnd, 1303, CB_GETITEMDATA, static_cast<WPARAM>(nItem)));
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nRepeat = nCode; });
}

void CAniTimePage::OnRewindClicked()
{
    const int nRewind = IsChecked(1101) ? 1 : 0;
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nRewind = nRewind; });
}

bool CAniTimePage::ChosenTrigger(ULONG_PTR* pnValue) const
{
    const LRESULT nItem = ani_time_pages::Send(m_hWnd, 1304, CB_GETCURSEL);
    // CB_ERR is negative and fails the first test; on false *pnValue is left alone.
    if (nItem < 0 || size_t(nItem) >= m_arrTriggerValues.size())
        return false;
    *pnValue = m_arrTriggerValues[size_t(nItem)];
    return true;
}

void CAniTimePage::OnSequenceClicked()
{
    // The selection in 1304 survives, so a later click on 1602 finds the same object again through
    // ChosenTrigger.
    Enable(1304, FALSE);
    if (IsChecked(1601))
        GetOptionSheet()->EditOption([](ANIOPTIONPARAM& record) { record.nTrigger = 0; });
}

void CAniTimePage::OnObjectTriggerClicked()
{
    Enable(1304, TRUE);
    ULONG_PTR nValue = 0;
    if (IsChecked(1602) && ChosenTrigger(&nValue))
        GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nTrigger = nValue; });
}

// Clicking 1601 while the list has the focus runs this first and OnSequenceClicked after it, so
// the trigger still ends as 0.
void CAniTimePage::OnTriggerLeft()
{
    ULONG_PTR nValue = 0;
    if (ChosenTrigger(&nValue))
        GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nTrigger = nValue; });
}

// ---- Setup -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniSetupPage, CAniOptionPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1101, 1103, OnFlagClicked)
    ON_NOTIFY(NM_RELEASEDCAPTURE, 1801, OnVolumeReleased)
END_MESSAGE_MAP()

BOOL CAniSetupPage::OnInitDialog()
{
    CAniOptionPage::OnInitDialog();
    const ANIOPTIONPARAM& record = GetOptionSheet()->GetWorkingCopy();
    Check(1101, record.nMute != 0);
    Check(1102, record.nHideIcon != 0);
    Check(1103, record.nFullScreen != 0);
    ani_time_pages::Send(m_hWnd, 1801, TBM_SETRANGE, FALSE, MAKELPARAM(0, ani_time_pages::kMaxVolume));
    // The range is set before this, because a trackbar holds its position within the range it has.
    ani_time_pages::Send(m_hWnd, 1801, TBM_SETPOS, TRUE, record.nVolume);
    SetDlgItemText(1501, FormatPlayTime(record.nTotalTime));
    // The search stops at 260 units, so a name that fills the buffer without a terminator is still
    // read within it.
    const WCHAR* pEnd = std::find(record.szMediaFile, record.szMediaFile + 260, u'\0');
    SetDlgItemText(1502, CString(record.szMediaFile, static_cast<int>(pEnd - record.szMediaFile)));
    return TRUE;
}

void CAniSetupPage::OnFlagClicked(UINT nID)
{
    const int nValue = IsChecked(nID) ? 1 : 0;
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) {
        // Whatever is neither 1101 nor 1102 lands in nFullScreen, so a wider range in the message
        // map needs a case here.
        int& nField = nID == 1101 ? record.nMute : nID == 1102 ? record.nHideIcon : record.nFullScreen;
        nField = nValue;
    });
}

// The volume is taken when the mouse lets the slider go.
void CAniSetupPage::OnVolumeReleased(NMHDR*, LRESULT* pResult)
{
    const int nVolume = static_cast<int>(ani_time_pages::Send(m_hWnd, 1801, TBM_GETPOS));
    GetOptionSheet()->EditOption([&](ANIOPTIONPARAM& record) { record.nVolume = nVolume; });
    *pResult = 0;
}
