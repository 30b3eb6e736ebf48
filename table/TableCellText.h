#pragma once
// The text of one table cell: a text frame without handles or margins that its cell places
// exactly in the cell's text rectangle. Its record is the frame's without the margins.

#include "text/TextRectObj.h"

class CTableCellText : public CTextRectObj {
    DECLARE_DYNCREATE(CTableCellText)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(30103)

public:
    CTableCellText();
    ~CTableCellText() override = default;

    int GetClassTypeId() const override { return kTypeId; }
    // Both frame rectangles become the rectangle; the text fills it.
    void PlaceInRect(RECT rc) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    // The line style of the frame, as one undo entry of kind 24; TRUE on OK.
    BOOL EditDrawingProperties() override;

    // The caret is made again where the text's state now puts it.
    void ShowCaret() { RefreshCaret(); }
    // Marks every row of the text for breaking at its next layout.
    void InvalidateAllRows() { MarkRowsForRelayout(); }
    // The inner text, or null when a failed load left none.
    CTextEditObj* GetText() const { return m_pText; }

protected:
    BOOL StoresMargins() const override { return FALSE; }
    LONG OnCellTextRequest(WPARAM wParam, LPARAM lParam) { return RelayToText(kObjMsgCellTextRequest, wParam, lParam); }
    // The caret leaves the text to the right, the left, below or above: the table moves it on.
    LONG OnCaretAfter(WPARAM, LPARAM) { return PassCaretToTable(1290); }
    LONG OnCaretBefore(WPARAM, LPARAM) { return PassCaretToTable(1291); }
    LONG OnCaretBelow(WPARAM, LPARAM) { return PassCaretToTable(1292); }
    LONG OnCaretAbove(WPARAM, LPARAM) { return PassCaretToTable(1293); }
    LONG PassCaretToTable(UINT nMessage);
};
