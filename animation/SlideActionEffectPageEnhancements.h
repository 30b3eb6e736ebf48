#pragma once
// The enhancements group that both forms of the "效果" page carry: the sound played when the
// effect starts (built-in sounds, files added while the page is open, and "浏览..."), the
// after-animation choice, how a text is sent and the delay between its words or letters.

#include <vector>

#include "animation/SlideActionEffectPageBase.h"
#include "platform/ui/ComboBox.h"

struct NMHDR;

class CSlideActionEffectPageEnhancements : public CSlideActionEffectPageBase {
public:
    CSlideActionEffectPageEnhancements(const CDialogTemplate* pTemplate, CDrawableObj* pObject, SXBuild* pBuild);

    // Selects the entry of a sound file, adding the file to the page's list when no entry shows
    // it; a built-in sound's file selects the built-in entry. With bApply the effect's sound
    // becomes the selected entry's.
    void AddSoundFile(const CString& strPath, BOOL bApply);

    // Item data of the sound list's fixed entries.
    static constexpr INT_PTR kSoundNoneData = -1;
    static constexpr INT_PTR kSoundStopData = -2;
    static constexpr INT_PTR kSoundBrowseData = -10000;

protected:
    // Fills the group from the build; the after-animation combo is enabled with bAfterEffect.
    void InitEnhancements(BOOL bAfterEffect);
    // Takes the unit delay while its edit still has the focus.
    BOOL OnApply() override;

    // ---- the sound list (SlideActionEffectPageSoundList.cpp)
    struct AddedSound {
        CString strPath;
        // The embedded-file entry that already holds the file, -1 until it is copied in.
        int nStoreIndex = -1;
    };
    // The volume box and its spin; nothing stores their number.
    void EnableVolume(BOOL bEnable);
    void FillSoundList();
    void SelectSoundFromSetting();
    void AddSoundFileEntry(const CString& strPath, BOOL bApply, int nStoreIndex);
    int FindAddedSoundEntry(const CString& strName) const;
    int FindSoundEntryText(const CString& strText) const;
    INT_PTR SoundEntryData(int nEntry) const;
    void SelectSoundEntryData(INT_PTR nData);
    void OnSoundChosen();
    void ApplyAddedSound(AddedSound& added);
    void BrowseSoundFile();

    // ---- after-animation, text sending and the unit delay
    void FillAfterEffectCombo(BOOL bEnable);
    void FillTextSendingCombo();
    void ShowUnitDelayRow();
    int GetUnitDelay() const;
    void SetUnitDelay(int nValue);
    void OnAfterEffectChosen();
    void OnTextSendingChosen();
    void OnUnitDelayLeft();
    void OnUnitDelaySpin(NMHDR* pNotify, LRESULT* pResult);

    CComboBox m_soundList;
    CComboBox m_afterEffect;
    CComboBox m_textSending;
    std::vector<AddedSound> m_arrAddedSounds;

    DECLARE_MESSAGE_MAP()
};
