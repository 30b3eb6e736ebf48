#pragma once
// The borderless popup a colour picker opens: 40 colours in 8 columns, an optional default box
// above the grid and an optional custom box below it. It holds the mouse capture while open,
// tells its owner the colour pointed at (2025) and the colour accepted (2028) or the opening
// colour on cancel (2029), then destroys its window and deletes itself.

#include "platform/base/String.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/Wnd.h"

// Item indexes besides the cells 0..39.
constexpr int kPopupDefaultBox = -3;
constexpr int kPopupCustomBox = -2;
constexpr int kPopupNothing = -1;

constexpr UINT kIdsDefaultColourBox = 218;
constexpr UINT kIdsMoreColoursBox = 33985;

class CColourPopup : public CWnd {
public:
    CColourPopup() = default;
    CColourPopup(const CColourPopup&) = delete;
    CColourPopup& operator=(const CColourPopup&) = delete;

    using CWnd::Create;
    // Opens at the screen point below the owner; FALSE when the window cannot be made.
    BOOL Create(CPoint point, COLORREF crColour, CWnd* pParentWnd, LPCWSTR pszDefaultText, LPCWSTR pszCustomText);

    int GetHotIndex() const { return m_nCurrentSel; }
    int GetChosenIndex() const { return m_nChosenColourSel; }
    COLORREF GetChosenColour() const { return m_crColour; }
    // Client coordinates.
    CRect GetCellRect(int nIndex) const;
    const CRect& GetDefaultBoxRect() const { return m_rcDefaultBox; }
    const CRect& GetCustomBoxRect() const { return m_rcCustomBox; }
    int GetBoxSize() const { return m_nBoxSize; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // A window that never finished its creation leaves the object to the caller.
    void PostNcDestroy() override
    {
        if (m_bOwnsItself)
            delete this;
    }

    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM);

private:
    BOOL HasDefaultBox() const { return !m_strDefaultText.IsEmpty(); }
    BOOL HasCustomBox() const { return !m_strCustomText.IsEmpty(); }
    void CreateFontAndPalette();
    void SetWindowSize(CPoint point);
    void FitToScreen(CRect& rcWindow) const;
    void CreateToolTips();
    void FindCellFromColour(COLORREF crColour);
    int ItemFromPoint(CPoint point) const;
    CRect ItemRect(int nIndex) const;
    void ChangeSelection(int nIndex);
    void EndSelection(BOOL bAccept);
    int NextItemForKey(UINT nChar) const;
    // The first present of the boxes named, else the fallback cell.
    int FirstPresent(int nFirst, int nSecond, int nFallbackCell) const;

    void DrawCell(CDC& dc, int nIndex);
    void DrawDefaultBox(CDC& dc);
    void DrawCustomBox(CDC& dc);
    void DrawItemEdge(CDC& dc, const CRect& rc, int nIndex);

    int m_nNumColours = 40;
    int m_nNumColumns = 8;
    int m_nNumRows = 5;
    int m_nBoxSize = 18;
    int m_nMargin = 2;
    // -3 the default box, -2 the custom box, 0..39 a cell, -1 nothing.
    int m_nCurrentSel = kPopupNothing;
    int m_nChosenColourSel = kPopupNothing;
    CRect m_rcCustomBox;
    CRect m_rcDefaultBox;
    CRect m_rcWindow;  // screen coordinates
    CString m_strDefaultText;
    CString m_strCustomText;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_crInitialColour = 0;
    COLORREF m_crColour = 0;
    CToolTipCtrl m_toolTip;
    CWnd* m_pParent = nullptr;
    BOOL m_bOwnsItself = FALSE;

    DECLARE_MESSAGE_MAP()
};
