#pragma once
// The auto-save interval dialog: auto-save on or off and its interval in minutes (1..120), and
// what its OK does to the timer, the documents' recovery copies and the settings.

#include <vector>

#include "platform/ui/Dialog.h"

class CAutoSave;
class CRecoveryDocument;
class CWinAppProfile;

constexpr UINT kIddAutoSaveTimeInterval = 357;
constexpr UINT kIdcAutoSaveEnabled = 44150;
constexpr UINT kIdcAutoSaveMinutes = 44050;
constexpr UINT kIdAutoSaveIntervalCommand = 35228;

class CDlgAutoSaveTimeInterval : public CDialog {
public:
    explicit CDlgAutoSaveTimeInterval(CWnd* pParentWnd = nullptr);

    int m_bEnabled = FALSE;
    int m_nMinutes = 10;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnEnabledClicked();
    void UpdateMinutesState();

    DECLARE_MESSAGE_MAP()
};

// The main frame's side of auto-save: its timer 111 and the open documents.
class CAutoSaveFrameSite {
public:
    virtual ~CAutoSaveFrameSite() = default;
    virtual void StopAutoSaveTimer() = 0;
    virtual void StartAutoSaveTimer(UINT nMilliseconds) = 0;
    virtual std::vector<CRecoveryDocument*> GetOpenDocuments() = 0;
};

// What OK does. On: the timer restarts with the interval, every open document gets a fresh
// recovery copy, and "Settings" / "EnableAutoSaveFile" 1 and "AutoSaveTimeInterval" are
// written. Off: the timer stops, "EnableAutoSaveFile" becomes 0 and every copy is deleted.
void ApplyAutoSaveChoice(CAutoSave& autoSave, CAutoSaveFrameSite& frame, CWinAppProfile& profile, BOOL bEnabled,
                         int nMinutes);

// Command 35228 of the editing view: the dialog with the current state, applied on OK.
void RunAutoSaveIntervalCommand(CAutoSave& autoSave, CAutoSaveFrameSite& frame, CWinAppProfile& profile,
                                CWnd* pParentWnd);
