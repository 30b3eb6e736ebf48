#include "app/MathSymbolBar.h"

#include <memory>
#include <string>

#include "app/MFCToolBarMenuButtonEx.h"
#include "platform/base/String.h"
#include "platform/ui/Menu.h"
#include "slides/TaskMathbarsData.h"
#include "view/QLView.h"
#include "view/QLViewTextInsert.h"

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

namespace math_symbol_bar {

// The cells of the task pane's symbol group headed by the command; empty without one.
std::vector<UINT> PaletteCommands(UINT nHeading)
{
    for (const MATHBARGROUP& group : GetMathbarGroups(kMathbarKindSymbol)) {
        if (group.nHeading == nHeading)
            return GetMathbarGroupCommands(group);
    }
    return {};
}

// The item text of a symbol command: the tip after its line feed, else the whole text; a
// symbol without a text is named by its character, so that a palette shown as a list has no
// blank rows.
std::u16string CommandText(UINT nCommand)
{
    CString strText;
    strText.LoadString(nCommand);
    if (const int nLineFeed = strText.Find(u'\n'); nLineFeed >= 0)
        strText = strText.Mid(nLineFeed + 1);
    SYMBOLRECORD symbol{};
    if (strText.IsEmpty() && GetMathSymbolRecord(nCommand, &symbol) && symbol.nChar != 0)
        strText = CString(static_cast<WCHAR>(symbol.nChar));
    return std::u16string(strText.GetString(), static_cast<size_t>(strText.GetLength()));
}

} // namespace math_symbol_bar

void RegisterMathPaletteMenus()
{
    // The templates point into these texts, which live as long as the program.
    static std::vector<std::vector<std::u16string>> s_arrTexts;
    if (!s_arrTexts.empty())
        return;
    for (const MathPalette& palette : GetMathPalettes()) {
        const std::vector<UINT> arrCommands = math_symbol_bar::PaletteCommands(palette.nCommand);
        std::vector<std::u16string>& arrTexts = s_arrTexts.emplace_back();
        arrTexts.push_back(math_symbol_bar::CommandText(palette.nCommand));
        for (UINT nCommand : arrCommands)
            arrTexts.push_back(math_symbol_bar::CommandText(nCommand));
        std::vector<MenuTemplateItem> arrItems;
        arrItems.push_back({MF_POPUP, 0, arrTexts[0].c_str()});
        for (size_t i = 0; i < arrCommands.size(); ++i) {
            const UINT nFlags = i + 1 == arrCommands.size() ? MF_STRING | MF_END : MF_STRING;
            arrItems.push_back({nFlags, arrCommands[i], arrTexts[i + 1].c_str()});
        }
        LumoraRegisterMenuTemplate(palette.nMenuId, arrItems.data(), arrItems.size());
    }
}
