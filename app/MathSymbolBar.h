#pragma once
// The math symbol bar: each of its twelve buttons becomes the palette of its symbols.

#include <vector>

#include "platform/ui/MFCToolBar.h"

class CMathSymbolBar : public CMFCToolBar {
    DECLARE_SERIAL(CMathSymbolBar)
public:
    void OnReset() override;
};

// The (menu resource, command) pairs of the twelve math palettes, in bar order.
struct MathPalette {
    UINT nMenuId;
    UINT nCommand;
};
const std::vector<MathPalette>& GetMathPalettes();

// Makes the twelve palettes' menus: each lists its symbol commands, as the task pane's symbol
// page groups them under the palette's command. A second call does nothing.
void RegisterMathPaletteMenus();
