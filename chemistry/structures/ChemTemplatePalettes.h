#pragma once
// The twelve palettes of the template library: each group's command, caption, picture bitmap
// and size, its columns and its cells, a cell holding the template command it issues (0 for an
// empty heading cell).

#include <vector>

#include "platform/base/WinTypes.h"

constexpr UINT kChemTemplateLibraryCommand = 35224;
constexpr UINT kChemTemplateCommandBase = 40000;

struct ChemTemplatePalette {
    UINT nCommand;          // 40450-40461
    const char16_t* pszCaption;
    UINT nBitmap;
    int nPicture;           // the square cell picture's side, in pixels
    int nColumns;
    std::vector<UINT> arrCells;

    int GetRows() const { return static_cast<int>((arrCells.size() + static_cast<size_t>(nColumns) - 1) / static_cast<size_t>(nColumns)); }
};

const std::vector<ChemTemplatePalette>& GetChemTemplatePalettes();
// The palette of a group command; null for any other command.
const ChemTemplatePalette* FindChemTemplatePalette(UINT nCommand);
