#pragma once
// The formula toolbar: each of its nine buttons becomes a palette of formula templates, torn
// off under its command, in as many rows as the square root of its entries.

#include <vector>

#include "platform/ui/MFCToolBar.h"

class CEquetionBar : public CMFCToolBar {
    DECLARE_SERIAL(CEquetionBar)
public:
    void OnReset() override;
};

// A palette of the bar: its button's command, its menu, and its template commands in order.
struct EquationPalette {
    UINT nCommand;
    UINT nMenuId;
    std::vector<UINT> arrCommands;
};
// The nine palettes in bar order.
const std::vector<EquationPalette>& GetEquationPalettes();

// Makes the nine palettes' menus 378 to 386; a second call does nothing.
void RegisterEquationPaletteMenus();
