/*
 * Provides the outline toolbar and turns its level button into a drop-down list. The constructor
 * registers the button row and the texts' toolbar resource first; OnReset then builds the list and
 * puts it in place of the button with the same command id.
 */
#include "app/OutLineBar.h"

#include <iterator>

#include "app/ToolBarHelpers.h"
#include "platform/base/Resource.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"

namespace out_line_bar {

constexpr UINT kIdsBodyText = 7065;   // "正文"
constexpr UINT kIdsLevel = 7066;      // "%d级"
constexpr int kLevels = 9;
constexpr int kLevelComboWidth = 70;
constexpr int kLevelComboDropDownHeight = 1000;

// The level button's place in this row decides where the list appears.
const UINT kCommands[] = {35443, 35442, kIdOutlineLevelCombo, 35444, 35445};

const StringTableEntry kStrings[] = {
    {kIdsBodyText, u"正文"},
    {kIdsLevel, u"%d级"},
};
LUMORA_REGISTER_STRINGS(kStrings);

} // namespace out_line_bar

IMPLEMENT_SERIAL(COutLineBar, CMFCToolBar, 1)

void RegisterOutLineBarResources()
{
    static const bool s_bDone = [] {
        LumoraRegisterToolBarResource(kIdrOutLineBar, out_line_bar::kCommands, std::size(out_line_bar::kCommands));
        return true;
    }();
    (void)s_bDone;
}

COutLineBar::COutLineBar()
{
    RegisterOutLineBarResources();
}

void COutLineBar::OnReset()
{
    using namespace out_line_bar;
    CMFCToolBarComboBoxButton levels(kIdOutlineLevelCombo, GetDefaultImage(kIdOutlineLevelCombo), CBS_DROPDOWNLIST | WS_VSCROLL,
                                     kLevelComboWidth);
    levels.SetDropDownHeight(kLevelComboDropDownHeight);
    CString strFormat;
    strFormat.LoadString(kIdsLevel);
    for (int nLevel = 1; nLevel <= kLevels; ++nLevel) {
        CString strLevel;
        // The loaded text serves as the format, so a translated one must keep exactly one %d.
        strLevel.Format(strFormat, nLevel);
        levels.AddItem(strLevel, static_cast<DWORD_PTR>(nLevel));
    }
    CString strBody;
    strBody.LoadString(kIdsBodyText);
    // Body text comes last in the list but carries the value 0, while levels 1 to 9 stand at
    // positions 0 to 8. The level must be read from the item data, not from the position.
    levels.AddItem(strBody, 0);
    ReplaceAtCommand(*this, kIdOutlineLevelCombo, levels);
}
