#pragma once
// The effect pages of the animation option sheet: an animated object's direction, sound and
// after-animation choice (template 225), a sound object's start and stop of playing (201), and
// a movie's sound (204). Each edits the sheet's working record as it changes.

#include <vector>

#include "legacydialogs/AniComboColor.h"
#include "legacydialogs/VarnetRecords.h"
#include "platform/ui/PropertySheet.h"

class CAniOptionSheet;

constexpr UINT kAniEffectAudioTemplate = 201;
constexpr UINT kAniSetupAudioTemplate = 202;
constexpr UINT kAniTimeTemplate = 203;
constexpr UINT kAniEffectVideoTemplate = 204;
constexpr UINT kAniSetupVideoTemplate = 205;
constexpr UINT kAniEffectObjectTemplate = 225;
constexpr int kSoundEntries = 21;
constexpr int kMaxSorvelDirections = 64;

// A page of the option sheet, on the library's current resource module.
class CAniOptionPage : public CPropertyPage {
public:
    explicit CAniOptionPage(UINT nIDTemplate);

protected:
    CAniOptionSheet* GetOptionSheet() const;
    CString LoadText(UINT nID) const;
    void Enable(UINT nID, BOOL bEnable);
    void Check(UINT nID, BOOL bChecked);
    BOOL IsChecked(UINT nID) const;
    // The 21 sound names of the sound table in box nID.
    void FillSounds(UINT nID);
};

// The effect pages' after-animation box on control 1302.
class CAniEffectPage : public CAniOptionPage {
public:
    using CAniOptionPage::CAniOptionPage;

protected:
    void BindAfterBox();
    void OnAfterLeft();

    CAniComboColor m_afterBox;
};

class CAniEffectObjectPage : public CAniEffectPage {
public:
    CAniEffectObjectPage() : CAniEffectPage(kAniEffectObjectTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnDirectionLeft();
    void OnSoundLeft();
    DECLARE_MESSAGE_MAP()

private:
    void LoadDirections(int nEffect);

    std::vector<CString> m_arrDirectionNames;
    std::vector<int> m_arrDirectionCodes;
};

class CAniEffectAudioPage : public CAniEffectPage {
public:
    CAniEffectAudioPage() : CAniEffectPage(kAniEffectAudioTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnStartClicked(UINT nID);
    void OnStartLeft();
    void OnStopClicked(UINT nID);
    void OnStopLeft();
    DECLARE_MESSAGE_MAP()

private:
    int ReadStart() const;
    int ReadStop() const;
};

class CAniEffectVideoPage : public CAniEffectPage {
public:
    CAniEffectVideoPage() : CAniEffectPage(kAniEffectVideoTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnSoundLeft();
    DECLARE_MESSAGE_MAP()
};

// The sound file of entry nEntry (2..20) of the sound table: the program folder, "MEDIA" and
// the entry's key, in the platform's path form.
CString SoundFilePath(int nEntry);
// The entry of the sound table a sound block stands for: its key without case; 0 when none.
int SoundEntryOf(const ANISOUNDBLOCK* pSound);
