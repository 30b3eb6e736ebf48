#pragma once
// The line width combo of the library's picture pages: nine widths from 0.2 to 1.8 mm, each
// drawn as its value in millimetres and a black bar as thick as the width. Subclassed onto an
// owner-drawn fixed-height drop-down list, which it fills with one item per width.

#include "platform/base/Rect.h"
#include "platform/ui/ComboBox.h"

class CDC;

class CYLineWideComboxEx : public CComboBox {
public:
    static constexpr int kWidthCount = 9;

    CYLineWideComboxEx();

    // Selects the item of the width (thousandths of a millimetre); another width changes nothing.
    void SelectWidth(int nWidth);
    // The selected item's width; the box always has one once it is filled.
    int GetWidth() const;
    int GetWidthAt(int nIndex) const { return nIndex >= 0 && nIndex < kWidthCount ? m_arrWidths[nIndex] : 0; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    // One item into its rectangle; an index outside the widths draws only the background.
    void DrawWidthItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected) const;

private:
    int m_arrWidths[kWidthCount] = {};
};
