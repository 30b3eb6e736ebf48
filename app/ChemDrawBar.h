#pragma once
// A palette of the template library as a bar of its own, torn off its popup or made again from
// the saved bars of an earlier run: a grid of square picture cells, each issuing its template
// command (an empty heading cell issues nothing). After the toolkit's data its saved state
// holds the palette's layout and cells, and reading that builds the cells again.

#include <memory>
#include <vector>

#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarButton.h"

class CChemDrawBar;
class CImageList;

// What a palette is made of, as its bar saves it.
struct ChemDrawPaletteState {
    int nColumns = -1;
    int nRows = -1;          // the rows while docked along a top or bottom side
    int nVertColumns = -1;   // the columns while docked along a left or right side
    BOOL bStandAlone = TRUE;
    UINT nCommand = 0;       // the group command of the button that opened it
    UINT nBitmap = 0;        // the strip of the cell pictures
    CSize sizePicture{16, 16};
    std::vector<UINT> arrCells;   // 0: an empty cell
    bool operator==(const ChemDrawPaletteState& other) const;
};

// The palette of a group command; FALSE for any other command.
[[nodiscard]] BOOL GetChemDrawPalette(UINT nGroupCommand, ChemDrawPaletteState* pState);
// The columns a palette lays its cells out in: the given count, else the square root of the
// cell count plus one.
int GetChemDrawColumns(int nColumns, size_t nCells);
// The nine int32 and the cell commands; the reader throws the archive's error for a state no
// palette has (sizes, counts or commands out of range).
void WriteChemDrawPaletteState(CArchive& ar, const ChemDrawPaletteState& state);
void ReadChemDrawPaletteState(CArchive& ar, ChemDrawPaletteState* pState);
// Throw the archive's error for a palette that no bar could lay out: more than 1024 cells,
// pictures beyond 256 pixels, line counts outside the cells, or a cell that is no template.
void CheckChemDrawPaletteCounts(int nCells, int cx, int cy);
void CheckChemDrawPaletteState(const ChemDrawPaletteState& state);

// One cell: its command and the picture at its position in the palette's strip.
class CChemDrawTBButton : public CMFCToolBarButton {
    DECLARE_SERIAL(CChemDrawTBButton)
public:
    CChemDrawTBButton() = default;
    CChemDrawTBButton(UINT nCommand, int nPicture);
    void CopyFrom(const CMFCToolBarButton& src) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    // An empty cell only hands the focus back to the main window.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    int GetPicture() const { return m_nPicture; }

private:
    int m_nPicture = 0;
};

class CChemDrawBar : public CMFCToolBar {
    DECLARE_SERIAL(CChemDrawBar)
public:
    CChemDrawBar();
    explicit CChemDrawBar(const ChemDrawPaletteState& state);
    ~CChemDrawBar() override;

    // The window, then one cell per palette cell.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR) override;
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLayout() override;

    const ChemDrawPaletteState& GetPalette() const { return m_palette; }
    // The columns where the bar is now: docked it takes the row or column count given for
    // that side when there is one.
    int GetColumns() const;
    // The cell pictures, cut from the strip the first time they are asked for; null when the
    // strip is missing.
    CImageList* GetCellImages();
    // The size of every cell: the picture with the toolkit's margins.
    CSize GetCellSize() const;

protected:
    void SaveExtraState(CArchive& ar) override;
    void LoadExtraState(CArchive& ar) override;
    void ApplyExtraState() override;
    // Over a cell the status bar tells the group the palette came from (the template cells
    // have no prompts of their own); off the cells, or without a group, the idle text.
    UINT GetHighlightPrompt(const CMFCToolBarButton* pButton) const override;

private:
    void BuildCells();

    ChemDrawPaletteState m_palette;
    std::unique_ptr<ChemDrawPaletteState> m_pLoaded;   // read, waiting for ApplyExtraState
    std::unique_ptr<CImageList> m_pImages;
    BOOL m_bImagesMade = FALSE;
};

// Makes again, floating, each palette bar that an earlier run saved under the profile for the
// frame; a saved state that does not read whole makes none. How many were made.
int RestoreChemDrawBars(CFrameWnd* pFrame, LPCWSTR pszProfileName = nullptr);
