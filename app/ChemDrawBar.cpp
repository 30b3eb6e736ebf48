/*
 * Lays out a template palette as a dockable grid of picture cells, and saves, checks and restores
 * it. BuildCells turns the ChemDrawPaletteState into buttons and AdjustLayout places them; the
 * buttons ask their bar for the cell size and the picture list. Loading takes two steps:
 * LoadExtraState reads into m_pLoaded, then ApplyExtraState makes that the palette and rebuilds
 * the cells, so a state that fails its checks leaves the palette as it was. RestoreChemDrawBars
 * makes floating bars for the known palettes that have saved data.
 */
#include "app/ChemDrawBar.h"

#include <algorithm>
#include <cmath>

#include "chemistry/structures/ChemDrawBitmaps.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

// The archive creates these classes through their default constructors. The picture index is not
// archived; BuildCells hands it out again from the cell's position.
IMPLEMENT_SERIAL(CChemDrawTBButton, CMFCToolBarButton, 1)
IMPLEMENT_SERIAL(CChemDrawBar, CMFCToolBar, 1)

namespace chem_draw_bar {

// The toolkit's margins round a cell's picture, on each side.
constexpr int kCellMargin = 3;
// Free space round the grid inside the bar, and the toolkit's gripper before it.
constexpr int kGridBorder = 4;
constexpr int kGripperSize = 8;
// The limits of a saved palette: no palette of ours comes near them.
constexpr int kMaxSavedCells = 1024;
constexpr int kMaxSavedPicture = 256;
constexpr UINT kLastTemplateCommand = 40449;
constexpr COLORREF kPictureMask = RGB(255, 255, 255);

bool IsSavedLine(int n, int nCells)
{
    // -1 means that no count was given. 0 is refused, and for an empty palette -1 is the one value
    // that passes.
    return n == -1 || (n >= 1 && n <= nCells);
}

bool IsSavedCell(UINT nCommand)
{
    return nCommand == 0 || (nCommand > kChemTemplateCommandBase && nCommand <= kLastTemplateCommand);
}

void CheckSaved(bool bValid)
{
    if (!bValid)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

CString ToolBarSection(LPCWSTR pszProfileName, UINT nID)
{
    CString str;
    str.Format(u"%s\\MFCToolBar-%u", pszProfileName != nullptr ? pszProfileName : u"UI", nID);
    return str;
}

} // namespace chem_draw_bar

bool ChemDrawPaletteState::operator==(const ChemDrawPaletteState& other) const
{
    return nColumns == other.nColumns && nRows == other.nRows && nVertColumns == other.nVertColumns &&
           bStandAlone == other.bStandAlone && nCommand == other.nCommand && nBitmap == other.nBitmap &&
           sizePicture.cx == other.sizePicture.cx && sizePicture.cy == other.sizePicture.cy && arrCells == other.arrCells;
}

// Resets *pState before filling it, so the row count and the docked column count stay at -1 and
// the bar counts as stand-alone. For an unknown command *pState is left as it was.
BOOL GetChemDrawPalette(UINT nGroupCommand, ChemDrawPaletteState* pState)
{
    const ChemTemplatePalette* pPalette = FindChemTemplatePalette(nGroupCommand);
    if (pPalette == nullptr)
        return FALSE;
    *pState = ChemDrawPaletteState{};
    pState->nColumns = pPalette->nColumns;
    pState->nCommand = pPalette->nCommand;
    pState->nBitmap = pPalette->nBitmap;
    pState->sizePicture = CSize(pPalette->nPicture, pPalette->nPicture);
    pState->arrCells = pPalette->arrCells;
    return TRUE;
}

int GetChemDrawColumns(int nColumns, size_t nCells)
{
    if (nColumns >= 1)
        return nColumns;
    // The root is cut to a whole number before one is added: 10 cells give 3 + 1 = 4 columns, 16
    // give 5, and none give 1.
    return static_cast<int>(std::sqrt(static_cast<double>(nCells))) + 1;
}

void WriteChemDrawPaletteState(CArchive& ar, const ChemDrawPaletteState& state)
{
    // The order and the int type are the saved format, which ReadChemDrawPaletteState must follow:
    // nine values ending with the cell count, then the cells.
    ar << state.nColumns << state.nRows << state.nVertColumns << static_cast<int>(state.bStandAlone)
       << static_cast<int>(state.nCommand) << static_cast<int>(state.nBitmap) << static_cast<int>(state.sizePicture.cx)
       << static_cast<int>(state.sizePicture.cy) << static_cast<int>(state.arrCells.size());
    for (const UINT nCell : state.arrCells)
        ar << static_cast<int>(nCell);
}

void CheckChemDrawPaletteCounts(int nCells, int cx, int cy)
{
    using namespace chem_draw_bar;
    CheckSaved(nCells >= 0 && nCells <= kMaxSavedCells);
    CheckSaved(cx >= 1 && cx <= kMaxSavedPicture && cy >= 1 && cy <= kMaxSavedPicture);
}

void CheckChemDrawPaletteState(const ChemDrawPaletteState& state)
{
    using namespace chem_draw_bar;
    const int nCells = static_cast<int>(state.arrCells.size());
    CheckChemDrawPaletteCounts(nCells, state.sizePicture.cx, state.sizePicture.cy);
    CheckSaved(IsSavedLine(state.nColumns, nCells) && IsSavedLine(state.nRows, nCells) &&
               IsSavedLine(state.nVertColumns, nCells));
    CheckSaved(std::all_of(state.arrCells.begin(), state.arrCells.end(), IsSavedCell));
}

void ReadChemDrawPaletteState(CArchive& ar, ChemDrawPaletteState* pState)
{
    using namespace chem_draw_bar;
    // Filled as a local, so a throw on the way leaves *pState untouched.
    ChemDrawPaletteState state;
    int nStandAlone = 0, nCommand = 0, nBitmap = 0, cx = 0, cy = 0, nCells = 0;
    ar >> state.nColumns >> state.nRows >> state.nVertColumns >> nStandAlone >> nCommand >> nBitmap >> cx >> cy >> nCells;
    // Checked before the loop, so that a damaged count cannot drive the reads and the growth of
    // the vector.
    CheckChemDrawPaletteCounts(nCells, cx, cy);
    CheckSaved((nStandAlone == 0 || nStandAlone == 1) && nCommand >= 0 && nBitmap >= 0);
    for (int i = 0; i < nCells; ++i) {
        int nCell = 0;
        ar >> nCell;
        // A negative value becomes a huge UINT here, beyond kLastTemplateCommand, so the full
        // check below refuses it.
        state.arrCells.push_back(static_cast<UINT>(nCell));
    }
    state.bStandAlone = nStandAlone;
    state.nCommand = static_cast<UINT>(nCommand);
    state.nBitmap = static_cast<UINT>(nBitmap);
    state.sizePicture = CSize(cx, cy);
    CheckChemDrawPaletteState(state);
    *pState = std::move(state);
}

// ---- One cell

CChemDrawTBButton::CChemDrawTBButton(UINT nCommand, int nPicture) : CMFCToolBarButton(nCommand, -1), m_nPicture(nPicture)
{
}

void CChemDrawTBButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CChemDrawTBButton*>(&src))
        m_nPicture = pSrc->m_nPicture;
}

CSize CChemDrawTBButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (auto* pBar = dynamic_cast<CChemDrawBar*>(m_pWndParent))
        return pBar->GetCellSize();
    return CMFCToolBarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
}

void CChemDrawTBButton::OnDraw(CDC* pDC, const CRect& rect, BOOL, BOOL bHighlight, BOOL bPressed)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    // Only a cell that issues something lights up under the mouse.
    if (m_nID != 0 && (bHighlight || bPressed)) {
        const AFX_BUTTON_STATE state = bPressed ? ButtonsIsPressed : ButtonsIsHighlighted;
        pLook->OnFillButtonInterior(pDC, this, rect, state);
        pLook->OnDrawButtonBorder(pDC, this, rect, state);
    }
    // A cell whose parent is not a CChemDrawBar, or whose strip did not load, still gets its
    // frame, just without a picture.
    auto* pBar = dynamic_cast<CChemDrawBar*>(m_pWndParent);
    if (CImageList* pImages = pBar != nullptr ? pBar->GetCellImages() : nullptr; pImages != nullptr) {
        const CSize sizePicture = pBar->GetPalette().sizePicture;
        const int x = rect.left + (rect.Width() - sizePicture.cx) / 2;
        const int y = rect.top + (rect.Height() - sizePicture.cy) / 2;
        ImageList_Draw(*pImages, m_nPicture, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
    }
    const COLORREF clrFrame = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rect, clrFrame, clrFrame);
}

BOOL CChemDrawTBButton::OnClick(CWnd*, BOOL)
{
    // FALSE leaves the click to the toolkit, which issues the command; TRUE marks the click on an
    // empty cell as handled.
    if (m_nID != 0)
        return FALSE;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
    return TRUE;
}

// ---- The bar

CChemDrawBar::CChemDrawBar() = default;

CChemDrawBar::CChemDrawBar(const ChemDrawPaletteState& state) : m_palette(state) {}

CChemDrawBar::~CChemDrawBar() = default;

BOOL CChemDrawBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!CMFCToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    BuildCells();
    return TRUE;
}

void CChemDrawBar::BuildCells()
{
    RemoveAllButtons();
    // The position doubles as the picture index, so an empty cell also takes up a picture in the
    // strip.
    for (size_t i = 0; i < m_palette.arrCells.size(); ++i)
        InsertButton(CChemDrawTBButton(m_palette.arrCells[i], static_cast<int>(i)));
    AdjustLayout();
}

int CChemDrawBar::GetColumns() const
{
    const size_t nCells = m_palette.arrCells.size();
    // The row count is turned into columns by rounding up: 10 cells in 3 rows give (10 + 3 - 1) /
    // 3 = 4. When floating, or with no count for the docked side, the palette's own column count
    // decides.
    if (IsDocked() && IsHorizontal() && m_palette.nRows > 0)
        return static_cast<int>((nCells + static_cast<size_t>(m_palette.nRows) - 1) / static_cast<size_t>(m_palette.nRows));
    if (IsDocked() && !IsHorizontal() && m_palette.nVertColumns > 0)
        return m_palette.nVertColumns;
    return GetChemDrawColumns(m_palette.nColumns, nCells);
}

CSize CChemDrawBar::GetCellSize() const
{
    using namespace chem_draw_bar;
    return CSize(m_palette.sizePicture.cx + 2 * kCellMargin, m_palette.sizePicture.cy + 2 * kCellMargin);
}

CImageList* CChemDrawBar::GetCellImages()
{
    if (!m_bImagesMade) {
        // Set before the attempt, so a missing strip is tried once and not at each paint;
        // ApplyExtraState clears it when the pictures change.
        m_bImagesMade = TRUE;
        RegisterChemDrawBitmaps();
        auto pImages = std::make_unique<CImageList>();
        if (pImages->Create(m_palette.nBitmap, m_palette.sizePicture.cx, 0, chem_draw_bar::kPictureMask))
            m_pImages = std::move(pImages);
    }
    return m_pImages.get();
}

UINT CChemDrawBar::GetHighlightPrompt(const CMFCToolBarButton* pButton) const
{
    return pButton != nullptr && m_palette.nCommand != 0 ? m_palette.nCommand : AFX_IDS_IDLEMESSAGE;
}

CSize CChemDrawBar::CalcSize(BOOL)
{
    using namespace chem_draw_bar;
    // An empty palette docked horizontally with a row count gives 0 columns; the minimum of 1
    // keeps the division below from dividing by zero.
    const int nColumns = std::max(1, GetColumns());
    const int nCells = static_cast<int>(m_palette.arrCells.size());
    const int nRows = std::max(1, (nCells + nColumns - 1) / nColumns);
    const CSize sizeCell = GetCellSize();
    // The sum must match the offsets in AdjustLayout. With 16-pixel pictures, borders of 1 and no
    // gripper, 10 cells in 4 columns need 3 rows of 22-pixel cells: 4 * 22 + 8 + 2 = 98 wide and 3
    // * 22 + 8 + 2 = 76 high.
    CSize size(nColumns * sizeCell.cx + 2 * kGridBorder + m_rectBorders.left + m_rectBorders.right,
               nRows * sizeCell.cy + 2 * kGridBorder + m_rectBorders.top + m_rectBorders.bottom);
    if (m_dwStyle & CBRS_GRIPPER)
        (IsHorizontal() ? size.cx : size.cy) += kGripperSize;
    return size;
}

void CChemDrawBar::AdjustLayout()
{
    using namespace chem_draw_bar;
    const CSize sizeCell = GetCellSize();
    const int nColumns = std::max(1, GetColumns());
    const int nGripper = (m_dwStyle & CBRS_GRIPPER) ? kGripperSize : 0;
    const int x0 = m_rectBorders.left + kGridBorder + (IsHorizontal() ? nGripper : 0);
    const int y0 = m_rectBorders.top + kGridBorder + (IsHorizontal() ? 0 : nGripper);
    for (int i = 0; i < GetCount(); ++i) {
        // Cells fill row by row: with 4 columns, cell 5 goes to column 1 of row 1, both counted
        // from 0.
        const CPoint ptCell(x0 + (i % nColumns) * sizeCell.cx, y0 + (i / nColumns) * sizeCell.cy);
        GetButton(i)->m_rect = CRect(ptCell, sizeCell);
    }
    UpdateTooltips();
    if (m_hWnd)
        Invalidate();
}

void CChemDrawBar::SaveExtraState(CArchive& ar)
{
    WriteChemDrawPaletteState(ar, m_palette);
}

void CChemDrawBar::LoadExtraState(CArchive& ar)
{
    auto pLoaded = std::make_unique<ChemDrawPaletteState>();
    ReadChemDrawPaletteState(ar, pLoaded.get());
    m_pLoaded = std::move(pLoaded);
}

void CChemDrawBar::ApplyExtraState()
{
    if (m_pLoaded == nullptr)
        return;
    // Compared before the palette is overwritten. The pictures are dropped only if the strip or
    // the picture size changed, and GetCellImages then loads them again on demand.
    const bool bNewPictures = m_pLoaded->nBitmap != m_palette.nBitmap || m_pLoaded->sizePicture.cx != m_palette.sizePicture.cx ||
                              m_pLoaded->sizePicture.cy != m_palette.sizePicture.cy;
    m_palette = *m_pLoaded;
    m_pLoaded.reset();
    if (bNewPictures) {
        m_pImages.reset();
        m_bImagesMade = FALSE;
    }
    // The cells are rebuilt even with the same pictures, since the buttons must match
    // m_palette.arrCells in number and order.
    BuildCells();
}

int RestoreChemDrawBars(CFrameWnd* pFrame, LPCWSTR pszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    CDockingManager* pManager = CDockingManager::FromFrame(pFrame);
    if (pApp == nullptr || pManager == nullptr)
        return 0;
    int nMade = 0;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes()) {
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        // The data is fetched just to learn whether this palette was saved. A palette whose bar
        // already exists is passed over first, before a buffer is allocated.
        if (pManager->FindPaneByID(palette.nCommand) != nullptr ||
            !pApp->GetProfileBinary(chem_draw_bar::ToolBarSection(pszProfileName, palette.nCommand), u"Buttons", &pData, &nBytes))
            continue;
        delete[] pData;
        ChemDrawPaletteState state;
        if (!GetChemDrawPalette(palette.nCommand, &state))
            continue;
        auto* pBar = new CChemDrawBar(state);
        pBar->m_bAutoDestroy = TRUE;
        // The group command serves as the window ID, which is how FindPaneByID above recognises a
        // bar that is already there.
        if (!pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), palette.nCommand)) {
            delete pBar;
            continue;
        }
        if (!pBar->LoadState(pszProfileName)) {
            // m_bAutoDestroy makes the bar delete itself along with its window, so there is no
            // delete here, unlike after a failed CreateEx.
            pBar->DestroyWindow();
            continue;
        }
        pBar->SetWindowText(palette.pszCaption);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        pManager->AddPane(pBar);
        pManager->FloatPane(pBar);
        ++nMade;
    }
    return nMade;
}
