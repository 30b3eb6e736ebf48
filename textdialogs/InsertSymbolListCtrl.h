#pragma once
// The symbol grid: every character a font covers, from code 32 on, in 32-pixel cells grouped
// by the font's ranges, with the Unicode blocks it touches as named subsets. It tells its
// parent of a change of selection and of a character to insert by WM_COMMAND notices.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/Static.h"

constexpr int kSymbolCellSize = 32;
// Notices to the parent in WM_COMMAND's high word.
constexpr UINT kSymbolGridChanged = 1;
constexpr UINT kSymbolGridInsert = 2;
// Code notations.
enum SymbolNotation { kNotationUnicodeHex = 0, kNotationAsciiHex = 1, kNotationAsciiDecimal = 2 };

class CInsertSymbolListCtrl : public CStatic {
public:
    struct DRAWRANGE {
        UINT nFirst = 0;
        int nCells = 0;
        int nPosition = 0;
    };
    struct UNICODEBLOCK {
        UINT nFirst;
        UINT nLast;
        UINT nStringId;
        LPCWSTR pszName;
    };
    static const UNICODEBLOCK* GetUnicodeBlocks(int* pnCount);

    BOOL CreateGrid(const RECT& rc, CWnd* pParent, UINT nID);
    // 1 when the grid shows the face, 0 when its font cannot be made (the grid is unchanged).
    int SetSymbolFont(LPCWSTR pszFace);
    // Scrolls the cell (an index in the whole sequence) into view and selects it.
    void SelectCode(int nIndex);
    void SelectSubset(int nSubset);
    void SetCodeNotation(int nNotation);
    // The last subset whose first code is not above the selected cell's; -1 without cells.
    int GetSubsetOfSelection() const;

    int GetNotation() const;
    BOOL HasUnicodeSubsets() const { return m_nUnicode != 0; }
    const CString& GetFaceName() const { return m_strFace; }
    const std::vector<CString>& GetSubsetNames() const { return m_arrSubsetNames; }
    // The selected cell's code; 0 without cells.
    UINT GetSelectedCode() const;
    // The selected cell's code in the notation in force.
    CString FormatSelectedCode() const;
    int GetSelectedIndex() const { return m_nSelected + m_nColumns * m_nTopRow; }
    int GetTopRow() const { return m_nTopRow; }
    int GetCellCount() const;
    int GetColumns() const { return m_nColumns; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    const std::vector<UINT>& GetVisibleCodes() const { return m_arrVisible; }

protected:
    void Rebuild();
    void Notify(UINT nCode);
    void Insert() { Notify(kSymbolGridInsert); }
    void ScrollTo(int nRow);
    int LastTopRow() const { return std::max(0, m_nRows - m_nRowsPerPage); }
    UINT CodeAt(int nPosition) const;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point) {}
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnSize(UINT nType, int cx, int cy);

    CString m_strFace;
    int m_nNotation = kNotationUnicodeHex;
    int m_nUnicode = 1;
    std::vector<CString> m_arrSubsetNames;
    std::vector<UINT> m_arrSubsetFirst;
    std::vector<DRAWRANGE> m_arrRanges;
    int m_nAllCells = 0;
    int m_nAsciiCells = 0;
    std::vector<UINT> m_arrVisible;
    int m_nSelected = 0;
    int m_nColumns = 1;
    int m_nRowsPerPage = 1;
    int m_nRows = 0;
    int m_nTopRow = 0;
    // GetTickCount of the last button-down; 0: none.
    DWORD m_dwLastDown = 0;

    DECLARE_MESSAGE_MAP()
};
