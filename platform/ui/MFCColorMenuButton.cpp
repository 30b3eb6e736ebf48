/*
 * Keeps a current colour on a toolbar button and turns a pick from its palette into the button's
 * own command. CreateMenu gives each entry an id, TranslateMenuChoice maps the chosen id back to a
 * colour, and ChooseColor stores it before the command is handed back. The colours also sit in one
 * map keyed by command and shared by the whole process, where new buttons and command handlers
 * read them through GetColorByCmdID. TearOff lays the same colours out as cells of a floating
 * toolbar, and a clicked cell sets its colour on the matching buttons of the toolbars.
 */
#include "platform/ui/MFCColorMenuButton.h"

#include <map>

#include "platform/base/Archive.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCVisualManager.h"

IMPLEMENT_SERIAL(CMFCColorMenuButton, CMFCToolBarMenuButton, 1)
IMPLEMENT_SERIAL(CMFCColorCellButton, CMFCToolBarButton, 1)

namespace {
// The default palette: 5 rows of 8, dark to light.
const COLORREF kDefaultColors[40] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255)};
constexpr int kColorBarHeight = 4;
// Equals the count of ids from kFirstColorItemID (0xF700) to kLastColorItemID (0xF7FF), so a full
// palette still fits that range.
constexpr size_t kMaxPaletteColors = 0x100;

std::map<COLORREF, CString>& ColorNames()
{
    static std::map<COLORREF, CString> map;
    return map;
}
// The last colour by command id, written by SetColor and SetColorOfCommand. Entries are not
// removed when a button goes, so the colour outlives it.
std::map<UINT, COLORREF>& ColorsByCommand()
{
    static std::map<UINT, COLORREF> map;
    return map;
}

constexpr int kSwatchWidth = 28;
constexpr int kSwatchHeight = 14;

// A framed sample of the colour that a menu shows on the colour's item, made once per colour
// for the run (the items have no names of their own to show).
HBITMAP SwatchOf(COLORREF clr)
{
    // Menu items only refer to these bitmaps, so they must stay alive and callers must not delete
    // them. The cache holds one per distinct colour; a failed creation is not cached and is tried
    // again next time.
    static std::map<COLORREF, HBITMAP> map;
    if (auto it = map.find(clr); it != map.end())
        return it->second;
    HBITMAP hBitmap = ::CreateBitmap(kSwatchWidth, kSwatchHeight, 1, 32, nullptr);
    if (!hBitmap)
        return nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    const RECT rc{0, 0, kSwatchWidth, kSwatchHeight};
    HBRUSH hFill = ::CreateSolidBrush(clr);
    HBRUSH hFrame = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(hdc, &rc, hFill);
    ::FrameRect(hdc, &rc, hFrame);
    ::DeleteObject(hFill);
    ::DeleteObject(hFrame);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    map.emplace(clr, hBitmap);
    return hBitmap;
}
} // namespace

CMFCColorMenuButton::CMFCColorMenuButton() { LoadPalette(nullptr); }

CMFCColorMenuButton::CMFCColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette)
    : CMFCToolBarMenuButton(uiCmdID, nullptr, CMFCToolBar::GetDefaultImage(uiCmdID), lpszText)
{
    LoadPalette(pPalette);
    m_bMenuOnly = FALSE;
    const COLORREF clr = GetColorByCmdID(uiCmdID);
    if (clr != static_cast<COLORREF>(-1))
        m_Color = clr;
}

void CMFCColorMenuButton::LoadPalette(CPalette* pPalette)
{
    m_Colors.clear();
    // A null, unattached or empty palette gives the default colours. One of 300 entries is cut to
    // its first 256, to stay within the item ids.
    const int nEntries = pPalette && pPalette->m_hObject ? pPalette->GetEntryCount() : 0;
    if (nEntries <= 0) {
        m_Colors.assign(std::begin(kDefaultColors), std::end(kDefaultColors));
        return;
    }
    std::vector<PALETTEENTRY> arrEntries(std::min(static_cast<size_t>(nEntries), kMaxPaletteColors));
    const UINT nGot = pPalette->GetPaletteEntries(0, static_cast<UINT>(arrEntries.size()), arrEntries.data());
    for (UINT i = 0; i < nGot; ++i)
        m_Colors.push_back(RGB(arrEntries[i].peRed, arrEntries[i].peGreen, arrEntries[i].peBlue));
}

void CMFCColorMenuButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CMFCColorMenuButton*>(&src);
    if (!pSrc || pSrc == this)
        return;
    m_Color = pSrc->m_Color;
    m_Colors = pSrc->m_Colors;
    m_nColumns = pSrc->m_nColumns;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_colorAutomatic = pSrc->m_colorAutomatic;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_bAltColorDlg = pSrc->m_bAltColorDlg;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
}

void CMFCColorMenuButton::SetColor(COLORREF clr, BOOL)
{
    m_Color = clr;
    // Other buttons of the same command are not touched here; SetColorOfCommand reaches them. A
    // stored -1 reads back just like a command with no colour chosen.
    ColorsByCommand()[m_nID] = clr;
    if (m_pWndParent && m_pWndParent->m_hWnd)
        m_pWndParent->InvalidateRect(&m_rect);
}

void CMFCColorMenuButton::SetColorOfCommand(UINT uiCmdID, COLORREF clr)
{
    ColorsByCommand()[uiCmdID] = clr;
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        for (CMFCToolBarButton* p : pBar->GetAllButtons())
            if (auto* pColor = dynamic_cast<CMFCColorMenuButton*>(p); pColor && pColor->m_nID == uiCmdID)
                pColor->SetColor(clr);
}

CMFCToolBar* CMFCColorMenuButton::TearOff(CFrameWnd* pFrame, CPoint ptScreen)
{
    CDockingManager* pManager = CDockingManager::FromFrame(pFrame);
    if (!m_uiTearOffBarID || !pManager)
        return nullptr;
    // A bar already made is shown again as it is: later changes to the colours or the column count
    // do not reach it.
    if (auto* pOld = dynamic_cast<CMFCToolBar*>(pManager->FindPaneByID(m_uiTearOffBarID))) {
        pManager->FloatPane(pOld, CRect(ptScreen, CSize(1, 1)));
        pOld->ShowPane(TRUE, FALSE, TRUE);
        return pOld;
    }
    auto* pBar = new CMFCToolBar;
    pBar->m_bAutoDestroy = TRUE;
    if (!pBar->CreateEx(pFrame, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), m_uiTearOffBarID)) {
        delete pBar;
        return nullptr;
    }
    for (COLORREF clr : m_Colors)
        pBar->InsertButton(CMFCColorCellButton(m_nID, clr, GetColorName(clr)));
    // Floating it keeps the palette's columns.
    const int nRows = static_cast<int>((m_Colors.size() + static_cast<size_t>(m_nColumns) - 1) / static_cast<size_t>(m_nColumns));
    // The row count is rounded up: 40 colours in 8 columns give 47 / 8 = 5 rows, and 41 give 48 /
    // 8 = 6. SetColumnsNumber turns zero and negative counts into 1, which this division relies
    // on.
    pBar->SetWrapLines(m_nHorzDockRows, m_nVertDockColumns, nRows);
    pBar->SetWindowText(GetDisplayText());
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pManager->AddPane(pBar);
    pManager->FloatPane(pBar, CRect(ptScreen, CSize(1, 1)));
    return pBar;
}

void CMFCColorMenuButton::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    // The label is also the switch: IsAutomaticButton reports the entry only while the label has
    // text, so an empty label leaves the entry out even with bEnable set. The colour is stored
    // either way, and OnDraw shows it while no colour has been chosen.
    m_strAutomaticButtonLabel = bEnable && lpszLabel ? lpszLabel : u"";
    m_colorAutomatic = colorAutomatic;
}

void CMFCColorMenuButton::EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_strOtherButtonLabel = bEnable && lpszLabel ? lpszLabel : u"";
    m_bAltColorDlg = bAltColorDlg;
}

void CMFCColorMenuButton::EnableTearOff(UINT uiID, int nVertDockColumns, int nHorzDockRows)
{
    m_uiTearOffBarID = uiID;
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
}

void CMFCColorMenuButton::SetColorName(COLORREF color, const CString& strName) { ColorNames()[color] = strName; }

CString CMFCColorMenuButton::GetColorName(COLORREF color)
{
    auto it = ColorNames().find(color);
    if (it != ColorNames().end())
        return it->second;
    CString str;
    str.Format(u"RGB(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return str;
}

COLORREF CMFCColorMenuButton::GetColorByCmdID(UINT uiCmdID)
{
    // Looks up with find because operator[] would add the command with colour 0, and it would then
    // seem that black had been chosen.
    auto it = ColorsByCommand().find(uiCmdID);
    return it == ColorsByCommand().end() ? static_cast<COLORREF>(-1) : it->second;
}

HMENU CMFCColorMenuButton::CreateMenu() const
{
    // The caller must destroy this menu or hand it to a parent menu, as AppendToMenu does; a
    // parent destroys its submenus with itself.
    HMENU hMenu = ::CreatePopupMenu();
    if (IsAutomaticButton())
        ::AppendMenuW(hMenu, MF_STRING | (m_Color == m_colorAutomatic ? MF_CHECKED : 0), kAutomaticItemID,
                      m_strAutomaticButtonLabel);
    // The item id is the first cell id plus the index, which TranslateMenuChoice subtracts again.
    // In the default palette with 8 columns, the breaks fall at indexes 8, 16, 24 and 32.
    for (size_t i = 0; i < m_Colors.size(); ++i) {
        // A new column starts a menu-bar break so a list display shows the grid's columns.
        const UINT nBreak = (i > 0 && i % static_cast<size_t>(m_nColumns) == 0) ? MF_MENUBARBREAK : 0;
        ::AppendMenuW(hMenu, MF_STRING | nBreak | (m_Colors[i] == m_Color ? MF_CHECKED : 0),
                      kFirstColorItemID + i, GetColorName(m_Colors[i]));
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP;
        mii.hbmpItem = SwatchOf(m_Colors[i]);
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(kFirstColorItemID + i), FALSE, &mii);
    }
    if (IsOtherButton())
        ::AppendMenuW(hMenu, MF_STRING, kOtherItemID, m_strOtherButtonLabel);
    return hMenu;
}

void CMFCColorMenuButton::AppendToMenu(HMENU hMenu) const
{
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreateMenu()), m_strText);
}

CMFCPopupMenu* CMFCColorMenuButton::CreatePopupMenu()
{
    CMFCPopupMenu* pPopup = CMFCToolBarMenuButton::CreatePopupMenu();
    const int nRows = static_cast<int>((m_Colors.size() + static_cast<size_t>(m_nColumns) - 1) / static_cast<size_t>(m_nColumns));
    // The default 40 colours in 8 columns with both extra entries make 5 + 1 + 1 = 7 rows.
    pPopup->SetPaletteRows(nRows + (IsAutomaticButton() ? 1 : 0) + (IsOtherButton() ? 1 : 0));
    return pPopup;
}

void CMFCColorMenuButton::ChooseColor(COLORREF clr)
{
    SetColor(clr);
    m_nLastChosen = m_nID;
}

// Returns FALSE and leaves nCommand alone for an id that is not an entry of this palette. With the
// default colours 0xF709 is index 9, RGB(255, 102, 0); that becomes the current colour and
// nCommand becomes m_nID.
BOOL CMFCColorMenuButton::TranslateMenuChoice(UINT nChosen, UINT& nCommand)
{
    if (nChosen == kAutomaticItemID && IsAutomaticButton()) {
        ChooseColor(m_colorAutomatic);
    } else if (nChosen >= kFirstColorItemID && nChosen < kFirstColorItemID + m_Colors.size()) {
        ChooseColor(m_Colors[nChosen - kFirstColorItemID]);
    } else if (nChosen == kOtherItemID && IsOtherButton()) {
        // With no colour chosen the dialog starts from black, since -1 is only a marker and not a
        // colour to show.
        CColorDialog dlg(m_Color == static_cast<COLORREF>(-1) ? 0 : m_Color, CC_FULLOPEN | CC_RGBINIT);
        if (dlg.DoModal() != IDOK) {
            nCommand = 0;  // the dialog was cancelled: nothing is chosen
            return TRUE;
        }
        ChooseColor(dlg.GetColor());
    } else {
        return FALSE;
    }
    nCommand = m_nID;
    return TRUE;
}

BOOL CMFCColorMenuButton::OnClick(CWnd* pWnd, BOOL)
{
    // The face applies the current colour again; the arrow drops the palette.
    auto* pBar = dynamic_cast<CMFCToolBar*>(pWnd);
    // FALSE leaves the toolbar to send the command with the present colour. With none chosen there
    // is nothing to apply, so a click on the face opens the palette too.
    if (pBar && !IsArrowPoint(pBar->m_ptLastClick) && m_Color != static_cast<COLORREF>(-1))
        return FALSE;
    OpenPopupMenu(pWnd);
    return TRUE;
}

void CMFCColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed)
{
    CMFCToolBarMenuButton::OnDraw(pDC, rect, bHorz, bHighlight, bPressed);
    if (m_bMenuMode)
        return;
    // The current colour as a bar under the image.
    const CSize sizeImage = CMFCToolBar::GetImageSize();
    // The width comes from the standard button size, so a wider rect does not move the bar. For a
    // 23 by 22 button and a 16 by 15 image, x is 3 from the left and y is 18 - 4 = 14 from the
    // top, which covers the lowest 4 rows of a vertically centred image.
    const int x = rect.left + (CMFCToolBar::GetButtonSize().cx - sizeImage.cx) / 2;
    const int y = rect.top + (rect.Height() + sizeImage.cy) / 2 - kColorBarHeight;
    const COLORREF clr = m_Color == static_cast<COLORREF>(-1) ? m_colorAutomatic : m_Color;
    pDC->FillSolidRect(x, y, sizeImage.cx, kColorBarHeight, IsEnabled() ? clr : CMFCVisualManager::GetInstance()->m_clrBarShadow);
}

// ---- The cells of a torn-off palette -------------------------------------------------------------

CMFCColorCellButton::CMFCColorCellButton(UINT uiColorCmdID, COLORREF clr, LPCWSTR lpszName)
    : CMFCToolBarButton(uiColorCmdID, -1, lpszName), m_Color(clr)
{
    m_iImage = -1;
}

void CMFCColorCellButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CMFCColorCellButton*>(&src))
        m_Color = pSrc->m_Color;
}

void CMFCColorCellButton::Serialize(CArchive& ar)
{
    CMFCToolBarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<UINT>(m_Color);
        return;
    }
    UINT nColor = 0;
    ar >> nColor;
    m_Color = nColor;
    m_iImage = -1;
}

void CMFCColorCellButton::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed)
{
    // Both are cleared before the base draws, so it adds no image or name to the cell; the colour
    // sample is painted over its result.
    m_bImage = FALSE;
    m_bText = FALSE;
    CMFCToolBarButton::OnDraw(pDC, rect, bHorz, bHighlight, bPressed);
    CRect rectCell = rect;
    // The 4 pixels left on each side keep the base drawing visible round the sample, so highlight
    // and press still show.
    rectCell.DeflateRect(4, 4);
    pDC->FillSolidRect(&rectCell, m_Color);
    pDC->Draw3dRect(&rectCell, CMFCVisualManager::GetInstance()->m_clrBarShadow, CMFCVisualManager::GetInstance()->m_clrBarShadow);
}

// m_nID is the palette's command, so its handler finds this colour through GetColorByCmdID even
// when no toolbar holds the palette's own button.
BOOL CMFCColorCellButton::OnClick(CWnd*, BOOL)
{
    // The toolbar sends the palette's command once the colour is in place.
    CMFCColorMenuButton::SetColorOfCommand(m_nID, m_Color);
    return FALSE;
}
