// The texts of the editing view's slide and master commands.

#include "platform/base/Resource.h"

namespace qlview_slide_command_strings {
const StringTableEntry kSlideCommandStrings[] = {
    {1666, u"声音文件 (*.mp3;*.mid;*.wma;*.wav;*.aif;*.aifc)"},
    {1667, u"影片文件 (*.avi;*.wmv;*.asf;*.mpg;*.mpeg;*.swf)"},
    {1777, u"名称“%s”已被使用，请另外输入一个名称。"},
};
} // namespace qlview_slide_command_strings

LUMORA_REGISTER_STRINGS(qlview_slide_command_strings::kSlideCommandStrings);
