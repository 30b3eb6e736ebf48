#pragma once
// The range page of a stroke-order element's sheet: the display mode and the strokes it
// highlights, shown 1-based; ApplyTo clamps them to the character and stores them 0-based.

#include "platform/ui/PropertySheet.h"

class CChineseStroke;

// The range as the page stores it: both ends (shown from 1) held to the character's strokes,
// an end of 0 raised to 1, exchanged when a range mode has them backwards, then counted from
// 0 (a character without strokes keeps 0).
void StrokeRangeToStore(WORD wMode, BYTE byStart, BYTE byEnd, int nStrokes, BYTE* pbyFirst, BYTE* pbyLast);

class CDlgBiHuaRange : public CPropertyPage {
public:
    CDlgBiHuaRange();

    void Attach(CChineseStroke* pStroke);
    void ApplyTo();
    WORD GetMode() const { return m_wMode; }
    BYTE GetStart() const { return m_byStart; }
    BYTE GetEnd() const { return m_byEnd; }
    void SetStartEnd(BYTE byStart, BYTE byEnd)
    {
        m_byStart = byStart;
        m_byEnd = byEnd;
    }
    void SetMode(WORD wMode) { m_wMode = wMode; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void OnModeChanged();
    void OnStartLeft();
    void OnEndLeft();

private:
    void EnableEdits();

    CChineseStroke* m_pStroke = nullptr;   // link: the element owns it
    WORD m_wMode = 1;
    BYTE m_byStart = 1;
    BYTE m_byEnd = 1;

    DECLARE_MESSAGE_MAP()
};
