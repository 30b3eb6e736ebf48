#pragma once
// The character page of a stroke-order element's sheet: picks the character, sets the flashes
// and frequency of the animation and plays it frame by frame in its preview. It edits the
// element's stroke object live and gives it back as it was when its window goes; ApplyTo hands
// the chosen values on after OK.

#include <memory>

#include "Pg/shapes/ChineseStroke.h"
#include "platform/ui/PropertySheet.h"

class CScrollBar;

constexpr UINT_PTR kBiHuaPreviewTimerId = 1000;

class CDlgBiHuaPreview : public CPropertyPage {
public:
    CDlgBiHuaPreview();

    void Attach(CChineseStroke* pStroke);
    void ApplyTo();
    BOOL IsPlaying() const { return m_bPlaying; }
    BYTE GetKeptFlashes() const { return m_byKeptFlashes; }
    BYTE GetKeptFrequency() const { return m_byKeptFrequency; }
    WORD GetKeptCharacter() const { return m_wKeptCharacter; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void OnPlay();
    void OnStop();
    void OnFirstFrame();
    void OnPreviousFrame();
    void OnNextFrame();
    void OnLastFrame();
    void OnCharacterChanged();
    void OnFrequencyLeft();
    void OnFlashesLeft();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    void OnDestroy();

private:
    void StopPlaying();
    void ShowFrame(int nFrame, BOOL bErase);
    void SetSliderRange();
    void SetSliderPos(int nPos);
    // The edit's signed number when it lies in 1 .. 9; else the message and the old value shown.
    BOOL ReadSetting(UINT nEdit, UINT nMessage, BYTE* pbyValue);

    CChineseStroke* m_pStroke = nullptr;   // link: the element owns it
    // The strokes as attached: a character whose strokes came with its record, not from the
    // dictionary, gets them back whole.
    CChineseStroke m_attached;
    BYTE m_byKeptFlashes = 2;
    BYTE m_byKeptFrequency = 3;
    WORD m_wKeptCharacter = 0;
    RECT m_rcPreview = {0, 0, 0, 0};
    BOOL m_bPlaying = FALSE;

    DECLARE_MESSAGE_MAP()
};
