#pragma once
// The table bar's owner-drawn line boxes: the line kinds (command 35507) and the line widths
// (command 35508), each item drawn as a sample of the current table line with the item's kind
// or width.

#include "app/ToolBarComboBoxButtonEx.h"

class CDC;
struct LineAttr;

constexpr UINT kIdsLineWidthFormat = 129;  // "%.2f 毫米"
constexpr int kTableLineKindCount = 12;
constexpr int kTableLineWidthCount = 10;
constexpr int kTableLineWidthStep = 25;

class CTableLineStyleCombox : public COwnListComboBox {
    DECLARE_DYNCREATE(CTableLineStyleCombox)
public:
    // One item per line kind 0..11, the kind as its data; the first selected.
    void FillList() override;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    // A chosen item becomes the current table line's kind.
    BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CTableLineWidthCombox : public COwnListComboBox {
    DECLARE_DYNCREATE(CTableLineWidthCombox)
public:
    // One item per width 25..250 (1/100 mm), the width as its data; the first selected; the
    // dropped list as wide as a sample text and its line.
    void FillList() override;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    // A chosen item becomes the current table line's width.
    BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The text of a width: "%.2f 毫米" of width / 100.
    static CString WidthText(int nWidth);
};

// Pixels of a line width in 1/100 mm on the screen; at least one.
int TableLinePixels(DWORD nWidth);
// A horizontal sample of the line at y from x0 to x1.
void DrawTableLineSample(CDC* pDC, const LineAttr& line, int x0, int x1, int y);
