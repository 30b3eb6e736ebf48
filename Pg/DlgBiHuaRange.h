#pragma once
// The range page of a stroke-order element's sheet: the display mode and the strokes it
// highlights, shown 1-based; ApplyTo clamps them to the character and stores them 0-based.

#include "platform/ui/PropertySheet.h"

class CChineseStroke;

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
