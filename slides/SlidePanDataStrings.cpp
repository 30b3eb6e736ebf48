// The texts of the slide pane data.

#include "platform/base/Resource.h"

namespace slide_pan_data_strings {
const StringTableEntry kSlidePanDataStrings[] = {
    {1898, u"配色方案%d"},
    {35569, u"没有找到模板文件"},
};
} // namespace slide_pan_data_strings

LUMORA_REGISTER_STRINGS(slide_pan_data_strings::kSlidePanDataStrings);
