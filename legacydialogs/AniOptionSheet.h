#pragma once
// The animation option sheet of one animated object: its effect, its timing and, for sound and
// movie objects, the media settings, over a working copy of the caller's ANIOPTIONPARAM with a
// sound block of its own. Pages keep no values: each change goes through the working copy.

#include <memory>

#include "legacydialogs/AniEffectPages.h"
#include "legacydialogs/AniTimePages.h"

class CAniOptionSheet : public CPropertySheet {
public:
    // nKind 0 an animated object, 1 a sound, 2 a movie, 3 a movie with play options.
    CAniOptionSheet(int nKind, const WCHAR* pszCaption, CWnd* pParent, int nStartPage);
    ~CAniOptionSheet() override;

    // 0, with nothing copied, for a null record.
    int SetOptionData(const ANIOPTIONPARAM* pRecord);
    int GetOptionData(ANIOPTIONPARAM* pRecord) const;
    // Fetches the working copy into a scratch record, lets fnEdit change it and stores it back.
    template <typename Edit>
    void EditOption(Edit fnEdit)
    {
        ANISOUNDBLOCK sound{};
        ANIOPTIONPARAM scratch = FreshOptionRecord(&sound);
        GetOptionData(&scratch);
        fnEdit(scratch);
        SetOptionData(&scratch);
    }
    const ANIOPTIONPARAM& GetWorkingCopy() const { return m_record; }
    ANISOUNDBLOCK* GetSoundBlock() { return m_pSound.get(); }
    CAniTimePage* GetTimePage() { return &m_timePage; }
    int GetKind() const { return m_nKind; }

    BOOL OnInitDialog() override;

    // A record as the sheet starts one: zero but for its sound block and the carried values.
    static ANIOPTIONPARAM FreshOptionRecord(ANISOUNDBLOCK* pSound);
    // Copies the record whole but for the destination's own sound block pointer; the sound
    // block's bytes go across when both sides have one.
    static void ExchangeOptionRecord(ANIOPTIONPARAM* pDest, const ANIOPTIONPARAM& source);

private:
    int m_nKind;
    CAniTimePage m_timePage;
    CAniEffectObjectPage m_objectPage;
    CAniEffectAudioPage m_audioPage;
    CAniSetupAudioPage m_audioSetupPage;
    CAniEffectVideoPage m_videoPage;
    CAniSetupVideoPage m_videoSetupPage;
    std::unique_ptr<ANISOUNDBLOCK> m_pSound;
    ANIOPTIONPARAM m_record{};
};
