#pragma once
// The option sheet's timing page (start, delay, repeat, rewind and the object whose click
// starts the effect) and the sound and movie setup pages (volume, mute, hiding, full screen,
// and the media's total time and file shown).

#include <vector>

#include "legacydialogs/AniEffectPages.h"

class CAniTimePage : public CAniOptionPage {
public:
    CAniTimePage();
    ~CAniTimePage() override;

    // Appends a trigger object; a null name appends nothing and gives 0.
    int AddTriggerObject(void* pObject, const WCHAR* pszName);
    int GetTriggerCount() const { return static_cast<int>(m_arrTriggerNames.size()); }
    // The timing page pUser names, when it is one alive now.
    static CAniTimePage* FromUser(void* pUser);

    BOOL OnInitDialog() override;

protected:
    void OnStartLeft();
    void OnDelayLeft();
    void OnRepeatLeft();
    void OnRewindClicked();
    void OnSequenceClicked();
    void OnObjectTriggerClicked();
    void OnTriggerLeft();
    DECLARE_MESSAGE_MAP()

private:
    // The value of the object chosen in list 1304; false when none is.
    bool ChosenTrigger(ULONG_PTR* pnValue) const;

    std::vector<CString> m_arrTriggerNames;
    std::vector<ULONG_PTR> m_arrTriggerValues;
};

// The library's PFNADDOBJECT for the trigger list: pUser is the timing page.
int AddTriggerObject(void* pObject, const WCHAR* pszName, void* pUser);

// What the sound and movie setup pages share.
class CAniSetupPage : public CAniOptionPage {
public:
    using CAniOptionPage::CAniOptionPage;
    BOOL OnInitDialog() override;

protected:
    void OnFlagClicked(UINT nID);
    void OnVolumeReleased(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CAniSetupAudioPage : public CAniSetupPage {
public:
    CAniSetupAudioPage() : CAniSetupPage(kAniSetupAudioTemplate) {}
};

class CAniSetupVideoPage : public CAniSetupPage {
public:
    CAniSetupVideoPage() : CAniSetupPage(kAniSetupVideoTemplate) {}
};

// A total playing time in seconds as "hh:mm:ss".
CString FormatPlayTime(int nSeconds);
