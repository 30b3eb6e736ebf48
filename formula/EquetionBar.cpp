/*
 * Turns the formula toolbar's plain buttons into drop-down palettes and builds the menus behind
 * them. Both jobs walk the one table from GetEquationPalettes: OnReset uses each palette's button
 * command and menu id, while RegisterEquationPaletteMenus builds a menu template under the same id
 * from the palette's command list. Captions come from the string resources of the commands
 * themselves.
 */
#include "formula/EquetionBar.h"

#include <memory>
#include <numeric>

#include "app/MFCToolBarMenuButtonEx.h"
#include "platform/base/String.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CEquetionBar, CMFCToolBar, 1)

namespace equetion_bar {

// Gives nCount consecutive ids: CommandRun(40562, 5) is 40562 to 40566.
std::vector<UINT> CommandRun(UINT nFirst, UINT nCount)
{
    std::vector<UINT> arrCommands(nCount);
    std::iota(arrCommands.begin(), arrCommands.end(), nFirst);
    return arrCommands;
}

std::vector<UINT> ArrowCommands()
{
    std::vector<UINT> arrCommands = CommandRun(40600, 9);
    // These three sit apart from the run because 40609, the id after its last, already opens
    // another palette's run.
    for (UINT nCommand : {40662u, 40663u, 40664u})
        arrCommands.push_back(nCommand);
    return arrCommands;
}

// The item text of a template command: its caption, the text before its line feed.
CString CaptionOf(UINT nCommand)
{
    CString strText;
    strText.LoadString(nCommand);
    // A text without a line feed is kept whole.
    if (const int nLineFeed = strText.Find(u'\n'); nLineFeed >= 0)
        strText = strText.Left(nLineFeed);
    return strText;
}

// The name of a palette's menu, which customisation shows as its category: the palette's tip
// in brackets, without "模板" at its end ("矩阵模板" names the menu "[矩阵]").
CString MenuNameOf(UINT nPaletteCommand)
{
    CString strName = CaptionOf(nPaletteCommand);
    const CString strTemplate(u"模板");
    // The length must be strictly greater, so a name that consists of the suffix alone is not cut
    // to nothing.
    if (strName.GetLength() > strTemplate.GetLength() && strName.Right(strTemplate.GetLength()) == strTemplate)
        strName = strName.Left(strName.GetLength() - strTemplate.GetLength());
    return u"[" + strName + u"]";
}

} // namespace equetion_bar

const std::vector<EquationPalette>& GetEquationPalettes()
{
    using equetion_bar::CommandRun;
    // The table is built on the first call and shared afterwards. The command runs adjoin without
    // overlapping, so a changed count must be matched by the next run's start: 40500 plus 32 gives
    // 40532.
    static const std::vector<EquationPalette> s_arrPalettes = {
        {32990, 379, CommandRun(40500, 32)},  {32991, 380, CommandRun(40532, 15)},
        {32992, 385, CommandRun(40547, 15)},  {32993, 386, CommandRun(40562, 5)},
        {32994, 382, CommandRun(40567, 21)},  {32995, 381, CommandRun(40588, 12)},
        {32996, 378, equetion_bar::ArrowCommands()}, {32998, 383, CommandRun(40609, 12)},
        {32997, 384, CommandRun(40621, 20)},
    };
    return s_arrPalettes;
}

void CEquetionBar::OnReset()
{
    for (const EquationPalette& palette : GetEquationPalettes()) {
        // The new button is owned here and deleted at the end of each pass; ReplaceButton gets it
        // by reference.
        std::unique_ptr<CMFCToolBarMenuButtonEx> pButton(CreatePaletteButton(palette.nMenuId, palette.nCommand));
        ReplaceButton(palette.nCommand, *pButton);
    }
}

void RegisterEquationPaletteMenus()
{
    // The templates point into these texts, which live as long as the program.
    static std::vector<std::vector<CString>> s_arrTexts;
    // The filled text list doubles as the mark that the menus are already registered.
    if (!s_arrTexts.empty())
        return;
    for (const EquationPalette& palette : GetEquationPalettes()) {
        std::vector<CString>& arrTexts = s_arrTexts.emplace_back();
        arrTexts.push_back(equetion_bar::MenuNameOf(palette.nCommand));
        for (UINT nCommand : palette.arrCommands)
            arrTexts.push_back(equetion_bar::CaptionOf(nCommand));
        // Items are built only after the last text is added, since growing arrTexts could move the
        // strings while pointers into them were being taken.
        std::vector<MenuTemplateItem> arrItems;
        arrItems.push_back({MF_POPUP, 0, arrTexts[0].GetString()});
        for (size_t i = 0; i < palette.arrCommands.size(); ++i) {
            // The last command carries MF_END to close the popup. Text 0 is the menu name, so
            // command i has text i + 1: a palette of five commands gives six items.
            const UINT nFlags = i + 1 == palette.arrCommands.size() ? MF_STRING | MF_END : MF_STRING;
            arrItems.push_back({nFlags, palette.arrCommands[i], arrTexts[i + 1].GetString()});
        }
        LumoraRegisterMenuTemplate(palette.nMenuId, arrItems.data(), arrItems.size());
    }
}
