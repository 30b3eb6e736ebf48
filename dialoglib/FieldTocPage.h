#pragma once
// The table-of-contents page of a host engine ("目录"): page numbers, their alignment and tab
// leader, the heading levels taken and the outline and entry switches, with a preview of the
// table. Its window builds the TOC field code as it goes.

#include "platform/base/String.h"
#include "platform/ui/PropertySheet.h"

class CFieldTocPage : public CPropertyPage {
public:
    static constexpr UINT IDD = 13006;
    static constexpr int kHeadings = 9;
    static constexpr int kVisibleRows = 6;

    CFieldTocPage() : CPropertyPage(IDD) {}

    // The code the page builds when its window goes; the export copies it out after OK.
    CString m_strCode;
    // The level of each heading style 1 .. 9; outside 1 .. 9 the heading is left out.
    int m_arrLevels[kHeadings] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The field code of the page's controls as they stand.
    CString BuildCode() const;

protected:
    BOOL OnInitDialog() override;

private:
    static bool IsTaken(int nLevel) { return nLevel >= 1 && nLevel <= kHeadings; }
    int LeaderIndex() const;
    void ShowRows();
    void RepaintPreview();
    void UpdateNumberControls();
    void OnNumbersChanged();
    void OnStylesChanged();
    void OnLevelLeft(UINT nID);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItem);
    void OnDestroy();
    void DrawPreview(HDC hDC, RECT rc) const;

    int m_nScroll = 0;  // the first heading shown, from 0

    DECLARE_MESSAGE_MAP()
};
