/*
 * Builds a template group's drop-down button and its popup from one palette state, m_palette.
 * CreateChemDrawMenuButton looks the state up by group command, the constructor derives the row
 * count and cell buttons from it, and CreateMenu and CreateTearOffBar turn it into a popup or a
 * bar. Loading replaces the state and so derives rows and cell buttons again. Cell pictures are
 * cut from the group's strip on first use and shared through one cache.
 */
#include "app/ChemDrawMenuButton.h"

#include <map>
#include <tuple>

#include "chemistry/structures/ChemDrawBitmaps.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "platform/base/Archive.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_SERIAL(CChemDrawMenuButton, CMFCToolBarMenuButton, 1)

namespace chem_draw_menu_button {

constexpr COLORREF kPictureMask = RGB(255, 255, 255);

// A template command's name, or nothing for an empty cell.
CString CellName(UINT nCell)
{
    const ChemTemplateDef* pDef =
        nCell != 0 ? FindChemTemplateDef(static_cast<int>(nCell - kChemTemplateCommandBase)) : nullptr;
    return pDef != nullptr ? CString(pDef->strName.c_str()) : CString();
}

HBITMAP CutPicture(UINT nBitmap, CSize sizePicture, int nPicture)
{
    RegisterChemDrawBitmaps();
    CBitmap strip;
    CDC dcStrip, dcPicture;
    if (!strip.LoadBitmap(nBitmap) || !dcStrip.CreateCompatibleDC(nullptr) || !dcPicture.CreateCompatibleDC(nullptr))
        return nullptr;
    BITMAP info{};
    strip.GetBitmap(&info);
    // Picture n covers the columns from n * cx up to (n + 1) * cx, so index 3 at a width of 20
    // needs a strip at least 80 wide.
    if ((nPicture + 1) * sizePicture.cx > info.bmWidth || sizePicture.cy > info.bmHeight)
        return nullptr;
    HBITMAP hPicture = ::CreateBitmap(sizePicture.cx, sizePicture.cy, 1, 32, nullptr);
    if (hPicture == nullptr)
        return nullptr;
    CBitmap* pOldStrip = dcStrip.SelectObject(&strip);
    HGDIOBJ hOld = ::SelectObject(dcPicture.m_hDC, hPicture);
    // The new bitmap starts with undefined content and the blit skips white pixels, so the menu
    // colour has to be laid down first.
    dcPicture.FillSolidRect(0, 0, sizePicture.cx, sizePicture.cy, ::GetSysColor(COLOR_MENU));
    dcPicture.TransparentBlt(0, 0, sizePicture.cx, sizePicture.cy, &dcStrip, nPicture * sizePicture.cx, 0, sizePicture.cx,
                             sizePicture.cy, kPictureMask);
    ::SelectObject(dcPicture.m_hDC, hOld);
    // Both bitmaps leave their contexts before the return: the picture outlives its context, and
    // GDI lets a bitmap be selected into only one at a time.
    dcStrip.SelectObject(pOldStrip);
    return hPicture;
}

} // namespace chem_draw_menu_button

HBITMAP GetChemDrawCellPicture(UINT nBitmap, CSize sizePicture, int nPicture)
{
    static std::map<std::tuple<UINT, int, int, int>, HBITMAP> s_mapPictures;
    const auto key = std::make_tuple(nBitmap, static_cast<int>(sizePicture.cx), static_cast<int>(sizePicture.cy), nPicture);
    if (auto it = s_mapPictures.find(key); it != s_mapPictures.end())
        return it->second;
    HBITMAP hPicture = chem_draw_menu_button::CutPicture(nBitmap, sizePicture, nPicture);
    // A null result is stored as well, so a picture that could not be cut is not tried again.
    s_mapPictures[key] = hPicture;
    return hPicture;
}

CChemDrawMenuButton::CChemDrawMenuButton(const ChemDrawPaletteState& palette, LPCWSTR pszCaption, int iImage)
    : CMFCToolBarMenuButton(palette.nCommand, nullptr, iImage, pszCaption), m_palette(palette)
{
    m_bMenuOnly = TRUE;
    // The tear-off id is the group command, by which ReplaceGroupButtons recognises a group's
    // button.
    SetTearOff(palette.nCommand);
    SetMenuPaletteMode(TRUE, GetRows());
    SetCellCommands();
}

void CChemDrawMenuButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarMenuButton::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CChemDrawMenuButton*>(&src); pSrc != nullptr && pSrc != this)
        m_palette = pSrc->m_palette;
}

int CChemDrawMenuButton::GetRows() const
{
    const int nColumns = std::max(1, GetColumns());
    // Rounds up: 10 cells in 4 columns give (10 + 3) / 4 = 3 rows. An empty palette still counts
    // as one row.
    return std::max(1, static_cast<int>((m_palette.arrCells.size() + static_cast<size_t>(nColumns) - 1) / static_cast<size_t>(nColumns)));
}

void CChemDrawMenuButton::SetCellCommands()
{
    // Clearing first keeps a reload from listing the cells twice. Empty cells are skipped, so
    // positions in this list can differ from the cell indices.
    ClearCommands();
    for (const UINT nCell : m_palette.arrCells)
        if (nCell != 0)
            m_listCommands.push_back(new CMFCToolBarButton(nCell, CMFCToolBar::GetDefaultImage(nCell),
                                                           chem_draw_menu_button::CellName(nCell).GetString()));
}

void CChemDrawMenuButton::Serialize(CArchive& ar)
{
    CMFCToolBarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_palette.nBitmap) << static_cast<int>(m_palette.sizePicture.cx)
           << static_cast<int>(m_palette.sizePicture.cy) << static_cast<int>(m_palette.arrCells.size());
        for (const UINT nCell : m_palette.arrCells)
            ar << static_cast<int>(nCell);
        // The closing 0 is read back into nReserved and ignored; it has to stay for writer and
        // reader to keep in step.
        ar << m_palette.nColumns << m_palette.nVertColumns << m_palette.nRows << 0;
        return;
    }
    // Loading fills a local palette, so an archive exception on the way leaves m_palette as it
    // was.
    ChemDrawPaletteState palette;
    // The command is not written with the palette; it comes from the button data the base class
    // has just read.
    palette.nCommand = m_nID;
    int nBitmap = 0, cx = 0, cy = 0, nCells = 0, nReserved = 0;
    ar >> nBitmap >> cx >> cy >> nCells;
    CheckChemDrawPaletteCounts(nCells, cx, cy);
    for (int i = 0; i < nCells; ++i) {
        int nCell = 0;
        ar >> nCell;
        palette.arrCells.push_back(static_cast<UINT>(nCell));
    }
    ar >> palette.nColumns >> palette.nVertColumns >> palette.nRows >> nReserved;
    palette.nBitmap = static_cast<UINT>(nBitmap);
    palette.sizePicture = CSize(cx, cy);
    CheckChemDrawPaletteState(palette);
    m_palette = std::move(palette);
    SetMenuPaletteMode(TRUE, GetRows());
    SetCellCommands();
}

HMENU CChemDrawMenuButton::CreateMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    // Empty cells get an item too, which keeps item position, cell index and picture index equal.
    for (size_t i = 0; i < m_palette.arrCells.size(); ++i) {
        const UINT nCell = m_palette.arrCells[i];
        ::AppendMenuW(hMenu, MF_STRING, nCell, chem_draw_menu_button::CellName(nCell).GetString());
        // The picture is set by position, because empty cells share command 0 and could not be
        // told apart by id.
        MENUITEMINFOW picture{};
        picture.cbSize = sizeof(picture);
        picture.fMask = MIIM_BITMAP;
        picture.hbmpItem = GetChemDrawCellPicture(m_palette.nBitmap, m_palette.sizePicture, static_cast<int>(i));
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &picture);
    }
    ::LumoraSetMenuPaletteRows(hMenu, GetRows());
    ::LumoraSetMenuTearOff(hMenu, m_uiTearOffBarID);
    // Every cell shows the status prompt of the group that opened the palette.
    ::LumoraSetMenuPrompt(hMenu, m_palette.nCommand);
    return hMenu;
}

CMFCToolBar* CChemDrawMenuButton::CreateTearOffBar() const
{
    ChemDrawPaletteState palette = m_palette;
    palette.bStandAlone = TRUE;
    return new CChemDrawBar(palette);
}

std::unique_ptr<CChemDrawMenuButton> CreateChemDrawMenuButton(UINT nGroupCommand)
{
    ChemDrawPaletteState palette;
    if (!GetChemDrawPalette(nGroupCommand, &palette))
        return nullptr;
    CString strCaption;
    strCaption.LoadString(nGroupCommand);
    if (const int nLineFeed = strCaption.Find(u'\n'); nLineFeed >= 0)
        strCaption = strCaption.Left(nLineFeed);
    return std::make_unique<CChemDrawMenuButton>(palette, strCaption.GetString(), CMFCToolBar::GetDefaultImage(nGroupCommand));
}
