/*
 * Shows a small dialog for switching auto-save on or off and choosing its minutes, then carries
 * the choice through to the timer, the recovery copies and the saved settings. The command fills
 * the dialog from the running auto-save state, and only OK leads on to the apply step. That step
 * can also be called without the dialog, as it takes its values as arguments.
 */
#include "app/DlgAutoSaveTimeInterval.h"

#include "app/AutoSave.h"
#include "app/RecoverySite.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/MessageMap.h"

namespace {

const CDialogTemplate& AutoSaveIntervalTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置自动保存时间间隔", 200, 62);
        d.AddCheckBox(u"自动保存时间间隔：", kIdcAutoSaveEnabled, 12, 14, 86, 10);
        d.AddEdit(kIdcAutoSaveMinutes, 100, 12, 40, 14, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"分钟", IDC_STATIC, 146, 15, 30, 8);
        d.AddDefPushButton(u"确定", IDOK, 78, 38, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 138, 38, 50, 14);
        return d;
    }();
    return t;
}

// Registration runs during static initialisation. The template sits in a function static, so it is
// built on first request, whichever caller comes first.
const bool g_bAutoSaveTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddAutoSaveTimeInterval, &AutoSaveIntervalTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CDlgAutoSaveTimeInterval, CDialog)
    ON_BN_CLICKED(kIdcAutoSaveEnabled, OnEnabledClicked)
END_MESSAGE_MAP()

CDlgAutoSaveTimeInterval::CDlgAutoSaveTimeInterval(CWnd* pParentWnd)
    : CDialog(&AutoSaveIntervalTemplate(), pParentWnd)
{
    (void)g_bAutoSaveTemplateRegistered;
}

BOOL CDlgAutoSaveTimeInterval::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Has to follow the base call, which moves m_bEnabled into the check box that this reads.
    UpdateMinutesState();
    return TRUE;
}

void CDlgAutoSaveTimeInterval::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdcAutoSaveEnabled, m_bEnabled);
    DDX_Text(pDX, kIdcAutoSaveMinutes, m_nMinutes);
    // The range applies even with the box clear, because the exchange does not look at m_bEnabled.
    DDV_MinMaxInt(pDX, m_nMinutes, 1, kMaxAutoSaveMinutes);
}

void CDlgAutoSaveTimeInterval::OnEnabledClicked() { UpdateMinutesState(); }

void CDlgAutoSaveTimeInterval::UpdateMinutesState()
{
    const BOOL bChecked = IsDlgButtonChecked(kIdcAutoSaveEnabled) == BST_CHECKED;
    if (CWnd* pEdit = GetDlgItem(kIdcAutoSaveMinutes))
        pEdit->EnableWindow(bChecked);
}

void ApplyAutoSaveChoice(CAutoSave& autoSave, CAutoSaveFrameSite& frame, CWinAppProfile& profile, BOOL bEnabled,
                         int nMinutes)
{
    // Stopped in both cases, so an old timer never outlives a change of interval.
    frame.StopAutoSaveTimer();
    if (!bEnabled) {
        profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 0);
        autoSave.SetEnabled(FALSE);
        autoSave.GetRecoveryList().DeleteRecoveryCopies();
        // The copies are gone by now, so each open document must forget its path. The stored
        // minutes are left alone when switching off.
        for (CRecoveryDocument* pDocument : frame.GetOpenDocuments())
            pDocument->SetRecoveryCopyPath(u"");
        return;
    }
    // With 60000 ms to the minute, 10 minutes become 600000.
    const int nIntervalMs = nMinutes * kMillisecondsPerMinute;
    autoSave.SetEnabled(TRUE);
    autoSave.SetInterval(nIntervalMs);
    for (CRecoveryDocument* pDocument : frame.GetOpenDocuments())
        autoSave.PrepareRecoveryCopy(*pDocument);
    // Started only after every open document has been prepared.
    frame.StartAutoSaveTimer(static_cast<UINT>(nIntervalMs));
    profile.WriteProfileInt(u"Settings", u"EnableAutoSaveFile", 1);
    profile.WriteProfileInt(u"Settings", u"AutoSaveTimeInterval", nMinutes);
}

void RunAutoSaveIntervalCommand(CAutoSave& autoSave, CAutoSaveFrameSite& frame, CWinAppProfile& profile,
                                CWnd* pParentWnd)
{
    CDlgAutoSaveTimeInterval dlg(pParentWnd);
    dlg.m_bEnabled = autoSave.IsEnabled();
    // Whole minutes only: an interval of 90000 ms shows as 1.
    dlg.m_nMinutes = autoSave.GetInterval() / kMillisecondsPerMinute;
    if (dlg.DoModal() != IDOK)
        return;
    ApplyAutoSaveChoice(autoSave, frame, profile, dlg.m_bEnabled, dlg.m_nMinutes);
}
