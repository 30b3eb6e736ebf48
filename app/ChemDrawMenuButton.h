#pragma once
// A template group's drop-down button: its popup is the palette of the group's cells in the
// group's columns, each cell the picture at its position in the group's strip (the empty
// heading cells issue nothing); torn off, the palette becomes a bar of its own. Its saved data
// add the palette after the toolkit's button data.

#include <memory>

#include "app/ChemDrawBar.h"
#include "platform/ui/MFCToolBarMenuButton.h"

class CChemDrawMenuButton : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CChemDrawMenuButton)
public:
    CChemDrawMenuButton() = default;
    CChemDrawMenuButton(const ChemDrawPaletteState& palette, LPCWSTR pszCaption, int iImage);
    CChemDrawMenuButton(const CChemDrawMenuButton& src) : CMFCToolBarMenuButton() { CopyFrom(src); }

    void CopyFrom(const CMFCToolBarButton& src) override;
    // After the toolkit's data: int32 bitmap id, picture width and height, cell count, the
    // cells, int32 columns, vertical columns, rows and a 0.
    void Serialize(CArchive& ar) override;
    HMENU CreateMenu() const override;
    CMFCToolBar* CreateTearOffBar() const override;

    const ChemDrawPaletteState& GetPalette() const { return m_palette; }
    int GetColumns() const { return GetChemDrawColumns(m_palette.nColumns, m_palette.arrCells.size()); }
    int GetRows() const;

private:
    // The buttons of the cells that issue a template, for the toolkit's menu machinery.
    void SetCellCommands();

    ChemDrawPaletteState m_palette;
};

// The palette button of a group command, captioned after the command; null for any other.
std::unique_ptr<CChemDrawMenuButton> CreateChemDrawMenuButton(UINT nGroupCommand);
// The picture of one cell of a strip on the menu's colour, made once and kept for the run (a
// menu holds its pictures without owning them); null when the strip is missing.
HBITMAP GetChemDrawCellPicture(UINT nBitmap, CSize sizePicture, int nPicture);
