/*
 * Shows a slide transition record in a set of controls and turns them back into a record after a
 * change. LoadSettings fills the controls and the three flags from the pane data; the notification
 * handlers update a flag where needed and end in ApplySettings, which builds a complete record and
 * sends it to the main window. The flags, not the check boxes, are what BuildRecord reads, so a
 * handler has to bring its flag up to date first. The window comes from a template built in code,
 * which must be registered under IDD before the window is created.
 */
#include "slides/TaskpanSlideTransitionWnd.h"

#include <cmath>
#include <iterator>

#include "platform/base/Number.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanSlideTransitionCtrl.h"
#include "slides/TaskPaneLook.h"

namespace slide_transition_wnd {

// What a check button of the task pane sends its parent once it has toggled its flag.
constexpr UINT kShowButtonToggled = 5;

// The speed box's items, in the order of their durations.
const WCHAR* const kSpeedItems[] = {u"慢", u"中", u"快"};
const WORD kSpeedDurations[] = {kTransitionDurationSlow, kTransitionDurationMedium, kTransitionDurationFast};
// Only the lengths are checked. The position in the box is the index into the durations, so the
// two arrays must be reordered together.
static_assert(std::size(kSpeedItems) == std::size(kSpeedDurations));

const CDialogTemplate& SettingsTemplate()
{
    // Static because its address is handed to the registration below and must outlive this call.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 120, 104, WS_CHILD | DS_SETFONT | DS_CONTROL);
        d.AddLabel(u"修改切换效果", kIdcTransitionTitle, 4, 2, 112, 10);
        d.AddLabel(u"速度：", kIdcTransitionSpeedLabel, 4, 16, 30, 10);
        // The height of a combo box includes its dropped-down list, hence 60 here and 150 for the
        // sounds.
        d.AddComboBox(kIdcTransitionSpeed, 36, 14, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"声音：", kIdcTransitionSoundLabel, 4, 32, 30, 10);
        d.AddComboBox(kIdcTransitionSound, 36, 30, 80, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        // Wide enough for the whole text where the pane is; the window clips it where it is not.
        d.AddCheckBox(u"循环播放，到下一声音开始时。", kIdcTransitionLoop, 4, 46, 160, 10);
        d.AddLabel(u"", kIdcTransitionBlankFirst, 4, 59, 112, 1);
        d.AddLabel(u"修改切换效果", kIdcTransitionAdvanceTitle, 4, 62, 112, 10);
        d.AddCheckBox(u"单击鼠标时", kIdcTransitionOnClick, 4, 76, 112, 10);
        d.AddCheckBox(u"每隔", kIdcTransitionAfterTime, 4, 90, 34, 10);
        d.AddEdit(kIdcTransitionSeconds, 40, 88, 36, 12);
        d.AddLabel(u"", kIdcTransitionBlankSecond, 80, 90, 36, 10);
        return d;
    }();
    return t;
}

// The initialiser of this constant registers the template once, however many windows are
// constructed.
const bool g_bSettingsTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(CTaskpanSlideTransitionWnd::IDD, &SettingsTemplate());
    return true;
}();

} // namespace slide_transition_wnd

BEGIN_MESSAGE_MAP(CTaskpanSlideTransitionWnd, CDialog)
    ON_WM_CTLCOLOR()
    ON_CBN_SELCHANGE(kIdcTransitionSpeed, OnSpeedChanged)
    ON_CBN_SELCHANGE(kIdcTransitionSound, OnSoundChanged)
    ON_CBN_EDITCHANGE(kIdcTransitionSound, OnSoundEditChanged)
    ON_EN_KILLFOCUS(kIdcTransitionSeconds, OnSecondsLeft)
    ON_BN_CLICKED(kIdcTransitionLoop, OnLoopClicked)
    ON_BN_CLICKED(kIdcTransitionOnClick, OnOnClickClicked)
    ON_BN_CLICKED(kIdcTransitionAfterTime, OnAfterTimeClicked)
    ON_CONTROL(slide_transition_wnd::kShowButtonToggled, kIdcTransitionLoop, OnLoopToggled)
    ON_CONTROL(slide_transition_wnd::kShowButtonToggled, kIdcTransitionOnClick, OnOnClickToggled)
    ON_CONTROL(slide_transition_wnd::kShowButtonToggled, kIdcTransitionAfterTime, OnAfterTimeToggled)
END_MESSAGE_MAP()

CTaskpanSlideTransitionWnd::CTaskpanSlideTransitionWnd()
{
    (void)slide_transition_wnd::g_bSettingsTemplateRegistered;
    m_nIDTemplate = IDD;
}

BOOL CTaskpanSlideTransitionWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Binds the members to the controls the template has created. The code below works through
    // these members, so this comes before the lists are filled.
    m_labelTitle.SubclassDlgItem(kIdcTransitionTitle, this);
    m_labelSpeed.SubclassDlgItem(kIdcTransitionSpeedLabel, this);
    m_labelSound.SubclassDlgItem(kIdcTransitionSoundLabel, this);
    m_labelAdvance.SubclassDlgItem(kIdcTransitionAdvanceTitle, this);
    m_btnLoop.SubclassDlgItem(kIdcTransitionLoop, this);
    m_btnOnClick.SubclassDlgItem(kIdcTransitionOnClick, this);
    m_btnAfterTime.SubclassDlgItem(kIdcTransitionAfterTime, this);
    m_comboSpeed.SubclassDlgItem(kIdcTransitionSpeed, this);
    m_comboSound.SubclassDlgItem(kIdcTransitionSound, this);
    // The box has no sort style, so the items keep this order and their positions match
    // kSpeedDurations.
    for (LPCWSTR pszSpeed : slide_transition_wnd::kSpeedItems)
        m_comboSpeed.AddString(pszSpeed);
    // Must precede LoadSettings, which selects entries in the lists.
    FillSoundList();
    LoadSettings();
    return TRUE;
}

// Setting a selection or a check mark from code raises no selection-change or click notification,
// so filling those controls does not come back as a request to change the slide.
void CTaskpanSlideTransitionWnd::LoadSettings()
{
    if (m_hWnd == nullptr)
        return;
    const SlideTransitionRecord& transition = GetSlidePanData()->GetTransition();
    for (int i = 0; i < static_cast<int>(std::size(slide_transition_wnd::kSpeedDurations)); ++i) {
        // A duration of 75 equals kSpeedDurations[1] and so selects the middle entry.
        if (transition.wDuration == slide_transition_wnd::kSpeedDurations[i])
            m_comboSpeed.SetCurSel(i);
    }
    m_bOnClick = (transition.wFlags & kTransFlagAdvanceOnClick) != 0 ? TRUE : FALSE;
    m_bAfterTime = (transition.wFlags & kTransFlagAdvanceAfterTime) != 0 ? TRUE : FALSE;
    ShowAdvanceTenths(transition.dwAdvanceTime);
    // The sound flags carry the loop bit next to the kind of sound; LoadSound reads the kind.
    m_bLoop = (transition.dwSoundFlags & kTransSoundLoop) != 0 ? TRUE : FALSE;
    ShowFlags();
    LoadSound(transition);
    EnableSecondsBox();
}

void CTaskpanSlideTransitionWnd::ShowFlags()
{
    m_btnLoop.SetCheck(m_bLoop ? BST_CHECKED : BST_UNCHECKED);
    m_btnOnClick.SetCheck(m_bOnClick ? BST_CHECKED : BST_UNCHECKED);
    m_btnAfterTime.SetCheck(m_bAfterTime ? BST_CHECKED : BST_UNCHECKED);
}

void CTaskpanSlideTransitionWnd::EnableSecondsBox()
{
    // The time can be edited only while the slide advances by time, so this has to be called after
    // each change of m_bAfterTime.
    if (CWnd* pSeconds = GetDlgItem(static_cast<int>(kIdcTransitionSeconds)))
        pSeconds->EnableWindow(m_bAfterTime);
}

void CTaskpanSlideTransitionWnd::ShowAdvanceTenths(DWORD dwTenths)
{
    // Tenths of a second are shown as such: 25 reads 2.5, so applying it again keeps 25.
    CString strSeconds;
    // Whole seconds get no decimal part: 30 reads 3.
    if (dwTenths % 10 == 0)
        strSeconds.Format(u"%u", static_cast<unsigned>(dwTenths / 10));
    else
        strSeconds.Format(u"%u.%u", static_cast<unsigned>(dwTenths / 10), static_cast<unsigned>(dwTenths % 10));
    SetDlgItemText(static_cast<int>(kIdcTransitionSeconds), strSeconds);
}

DWORD CTaskpanSlideTransitionWnd::AdvanceTenths() const
{
    CString strSeconds;
    if (CWnd* pSeconds = GetDlgItem(static_cast<int>(kIdcTransitionSeconds)))
        pSeconds->GetWindowText(strSeconds);
    // _wtof gives 0 for text that does not begin with a number, which the next test then treats as
    // no time.
    const double dTenths = _wtof(strSeconds) * 10.0;
    // A negative or unreadable time is no time; a huge one is the longest the show can wait.
    if (!(dTenths > 0))
        return 0;
    // Limited before the conversion, because a value too large for the integer type would have no
    // defined result.
    if (dTenths >= static_cast<double>(kMaxAdvanceTenths))
        return kMaxAdvanceTenths;
    // Rounds to the nearest tenth: 2.26 gives 22.6 and becomes 23, while 0.04 gives 0.4 and
    // becomes 0.
    return static_cast<DWORD>(std::lround(dTenths));
}

WORD CTaskpanSlideTransitionWnd::SelectedDuration() const
{
    // Without a window, or with nothing selected, the index is -1 and the slow duration is used.
    const int nSpeed = m_comboSpeed.m_hWnd != nullptr ? m_comboSpeed.GetCurSel() : -1;
    if (nSpeed < 0 || nSpeed >= static_cast<int>(std::size(slide_transition_wnd::kSpeedDurations)))
        return kTransitionDurationSlow;
    return slide_transition_wnd::kSpeedDurations[nSpeed];
}

// Assembles the record from three sources: the effect list, or the pane data when no list is set;
// the flags kept in the members; and the text and selections read from the controls at this
// moment.
SlideTransitionRecord CTaskpanSlideTransitionWnd::BuildRecord()
{
    SlideTransitionRecord record;
    record.wEffect = static_cast<std::uint16_t>(m_pEffectList != nullptr ? m_pEffectList->GetSelectedEffect()
                                                                        : GetSlidePanData()->GetTransition().wEffect);
    record.wFlags = static_cast<std::uint16_t>((m_bOnClick ? kTransFlagAdvanceOnClick : 0)
                                               | (m_bAfterTime ? kTransFlagAdvanceAfterTime : 0));
    record.wDuration = SelectedDuration();
    record.wReserved = 0;
    // Stored even when advancing by time is off, so the number in the box is not lost when the
    // check mark is removed.
    record.dwAdvanceTime = AdvanceTenths();
    // Not a mere read: for a sound file chosen by the user this can add the file to the document's
    // sound store.
    BuildSound(&record);
    return record;
}

void CTaskpanSlideTransitionWnd::SendRecord(WPARAM nRequest)
{
    // The receiver gets the address of this local record. That works because SendMessage returns
    // only after the message is handled; a posted message would arrive after the record is gone,
    // and a receiver that needs it longer must copy it.
    SlideTransitionRecord record = BuildRecord();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, nRequest, reinterpret_cast<LPARAM>(&record));
}

void CTaskpanSlideTransitionWnd::ApplySettings() { SendRecord(kSlideActionSetTransition); }

void CTaskpanSlideTransitionWnd::ApplySettingsToAll() { SendRecord(kSlideActionSetTransitionAll); }

void CTaskpanSlideTransitionWnd::OnSpeedChanged() { ApplySettings(); }

void CTaskpanSlideTransitionWnd::OnSoundEditChanged() { ApplySettings(); }

// Runs when the focus leaves the box, not at each keystroke, so a half-typed time is not sent. It
// sends the record even if the text is unchanged.
void CTaskpanSlideTransitionWnd::OnSecondsLeft() { ApplySettings(); }

void CTaskpanSlideTransitionWnd::OnLoopClicked()
{
    // A plain check box does not know the flag, so its state is copied here. A button that sends
    // kShowButtonToggled has already changed the flag and enters at OnLoopToggled, where both
    // paths meet.
    m_bLoop = m_btnLoop.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    OnLoopToggled();
}

void CTaskpanSlideTransitionWnd::OnOnClickClicked()
{
    m_bOnClick = m_btnOnClick.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    OnOnClickToggled();
}

void CTaskpanSlideTransitionWnd::OnAfterTimeClicked()
{
    m_bAfterTime = m_btnAfterTime.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    OnAfterTimeToggled();
}

void CTaskpanSlideTransitionWnd::OnLoopToggled() { ApplySettings(); }

void CTaskpanSlideTransitionWnd::OnOnClickToggled() { ApplySettings(); }

void CTaskpanSlideTransitionWnd::OnAfterTimeToggled()
{
    // Done before the request, so the box already agrees with the flag while the main window
    // handles the record.
    EnableSecondsBox();
    ApplySettings();
}

HBRUSH CTaskpanSlideTransitionWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A null brush means the pane has no colour of its own for this kind of control, and the
    // dialog's default applies.
    if (HBRUSH hbr = GetTaskPaneCtlColour(pDC, nCtlColor))
        return hbr;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
