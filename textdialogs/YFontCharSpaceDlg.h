#pragma once
// The character spacing page of the font sheet: the character scale and the extra space
// between characters (expanded or condensed) of a FONTSTRUCT.

#include "platform/ui/PropertySheet.h"
#include "textdialogs/FormatDialogRecords.h"

class CYFontCharSpaceDlg : public CPropertyPage {
public:
    CYFontCharSpaceDlg();

    void SetFontStruct(FONTSTRUCT* pRecord) { m_pRecord = pRecord; }
    BOOL OnInitDialog() override;

    static constexpr int kKindStandard = 0;
    static constexpr int kKindExpanded = 1;
    static constexpr int kKindCondensed = 2;

protected:
    void ShowRecord();

    void OnScaleLeft();
    void OnKindChosen();
    void OnAmountLeft();
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar* pBar);

    FONTSTRUCT* m_pRecord = nullptr;

    DECLARE_MESSAGE_MAP()
};
