// The strings of the text frame.

#include "platform/base/Resource.h"
#include "text/TextRectObj.h"

namespace text_rect_strings {
const StringTableEntry kTextRectStrings[] = {
    {IDS_TEXT_FRAME_NAME, u"文本框"},
};
} // namespace text_rect_strings

LUMORA_REGISTER_STRINGS(text_rect_strings::kTextRectStrings);
