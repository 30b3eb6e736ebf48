/*
 * Holds the fixed list of template palettes and finds one by its group command. Each cell command
 * is the command base plus a 1-based template number, so the ranges here must follow the order in
 * which the template table is filled. The list is built on first use and then kept, so returned
 * pointers stay valid.
 */
#include "chemistry/structures/ChemTemplatePalettes.h"

namespace chem_template_palettes {

// Commands nFirst..nLast of the templates in a row.
std::vector<UINT> Run(int nFirst, int nLast)
{
    std::vector<UINT> arr;
    for (int n = nFirst; n <= nLast; ++n)
        arr.push_back(kChemTemplateCommandBase + static_cast<UINT>(n));
    return arr;
}

// A row of nColumns empty heading cells, then rows of an empty cell followed by
// nColumns - 1 templates, from nFirst on.
std::vector<UINT> Headed(int nColumns, int nRows, int nFirst)
{
    // Headed(6, 4, 1) gives 6 empty cells and then 4 rows of 6, 30 cells in all, holding templates
    // 1 to 20.
    std::vector<UINT> arr(static_cast<size_t>(nColumns), 0);
    int n = nFirst;
    for (int nRow = 0; nRow < nRows; ++nRow) {
        arr.push_back(0);
        for (int i = 1; i < nColumns; ++i)
            arr.push_back(kChemTemplateCommandBase + static_cast<UINT>(n++));
    }
    return arr;
}

std::vector<ChemTemplatePalette> MakePalettes()
{
    // Numbers 45 to 50 are in no palette: they belong to the last six aromatic templates.
    return {
        {40450, u"氨基酸", 189, 64, 6, Headed(6, 4, 1)},
        {40451, u"芳香族", 192, 58, 6, Run(21, 44)},
        {40452, u"二环", 195, 47, 5, Run(51, 75)},
        {40453, u"常用分子结构", 198, 52, 7, Run(76, 110)},
        {40454, u"CP 环", 201, 47, 7, Run(111, 138)},
        {40455, u"环烷", 204, 46, 6, Run(139, 162)},
        {40456, u"DNA 模板", 208, 55, 5, Headed(5, 4, 163)},
        {40457, u"官能团", 211, 54, 5, Run(179, 208)},
        {40458, u"己糖", 183, 55, 9, Headed(9, 5, 209)},
        {40459, u"多面体", 216, 70, 5, Run(249, 273)},
        {40460, u"RNA 模板", 219, 57, 5, Headed(5, 4, 274)},
        {40461, u"立构中心", 186, 50, 4, Run(290, 309)},
    };
}

} // namespace chem_template_palettes

const std::vector<ChemTemplatePalette>& GetChemTemplatePalettes()
{
    static const std::vector<ChemTemplatePalette> s_arr = chem_template_palettes::MakePalettes();
    return s_arr;
}

const ChemTemplatePalette* FindChemTemplatePalette(UINT nCommand)
{
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes()) {
        if (palette.nCommand == nCommand)
            return &palette;
    }
    return nullptr;
}
