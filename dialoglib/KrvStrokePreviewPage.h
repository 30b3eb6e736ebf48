#pragma once
// The character page of the library's stroke animation sheet: the program's page template over
// the engine's stroke-order object, whose flashes, frequency and character it edits live so
// that the animation shows them. When its window goes the object gets back what it had when
// the page was bound and the page keeps the edited values; ApplyTo hands those on after OK.

#include "dialoglib/KrvEngine.h"
#include "platform/ui/PropertySheet.h"

class CScrollBar;

class CKrvStrokePreviewPage : public CPropertyPage {
public:
    CKrvStrokePreviewPage();

    // The object and the engine entries that reach it; each must be bound.
    void Attach(void* pStroke, const KrvEngineInterface& engine);
    void ApplyTo();
    int GetKeptFlashes() const { return m_nKeptFlashes; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void OnPlay();
    void OnStop();
    void OnFrameButton(UINT nID);
    void OnCharacterChanged();
    void OnFrequencyLeft();
    void OnFlashesLeft();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    void OnDestroy();

private:
    void StopPlaying();
    void ShowFrame(int nFrame);
    void SetSliderRange();
    // The edit's number when it lies in 1 .. 9; else the message and the object's value shown.
    BOOL ReadSetting(UINT nEdit, UINT nMessage, int nCurrent, int* pnValue);

    void* m_pStroke = nullptr;   // link: the host's
    KrvEngineInterface m_engine{};
    int m_nKeptFlashes = 0;
    int m_nKeptFrequency = 0;
    int m_nKeptCharacter = 0;
    RECT m_rcPreview = {0, 0, 0, 0};
    BOOL m_bPlaying = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Every entry the page and the range page call is bound.
bool HasStrokeEntries(const KrvEngineInterface& engine);
