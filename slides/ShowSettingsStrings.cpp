// The texts of the slide show settings and their dialogs.

#include "platform/base/Resource.h"
#include "slides/ShowSettingsStrings.h"

namespace show_settings_strings {
// The resolution texts take consecutive ids, 7144 to 7147, with offset 3 matching
// kShowResolutionCurrent. The next id, 7148, belongs to the copy prefix, so a fifth resolution
// would need other ids.
const StringTableEntry kShowSettingsStrings[] = {
    {IDS_SLIDE_TITLE_NUMBERED, u"幻灯片 %d"},
    {IDS_SHOW_SETUP_TITLE, u"设置放映方式"},
    {IDS_SHOW_RESOLUTION_FIRST, u"640 X 480 (最快,最低保真)"},
    {IDS_SHOW_RESOLUTION_FIRST + 1, u"800 X 600"},
    {IDS_SHOW_RESOLUTION_FIRST + 2, u"1024 X 768 (最慢,最高保真)"},
    {IDS_SHOW_RESOLUTION_FIRST + 3, u"[使用当前分辨率]"},
    {IDS_CUSTOM_SHOW_COPY_PREFIX, u"(复制)"},
    {IDS_CUSTOM_SHOW_NEW_NAME, u"(自定义放映):"},
};
} // namespace show_settings_strings

LUMORA_REGISTER_STRINGS(show_settings_strings::kShowSettingsStrings);
