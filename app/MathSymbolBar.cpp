#include "app/MathSymbolBar.h"

#include <memory>

#include "app/MFCToolBarMenuButtonEx.h"

IMPLEMENT_SERIAL(CMathSymbolBar, CMFCToolBar, 1)

const std::vector<MathPalette>& GetMathPalettes()
{
    static const std::vector<MathPalette> s_arrPalettes = {
        {496, 40700}, {389, 40701}, {390, 40702}, {495, 40703}, {393, 40704}, {506, 40705},
        {497, 40706}, {498, 40707}, {500, 40708}, {387, 40709}, {501, 40710}, {505, 40714},
    };
    return s_arrPalettes;
}

void CMathSymbolBar::OnReset()
{
    for (const MathPalette& palette : GetMathPalettes()) {
        std::unique_ptr<CMFCToolBarMenuButtonEx> pButton(CreatePaletteButton(palette.nMenuId, palette.nCommand));
        ReplaceButton(palette.nCommand, *pButton);
    }
}
