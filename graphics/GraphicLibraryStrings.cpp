// The texts of the graphic library: its dialog, its folder tree and its commands.

#include "platform/base/Resource.h"

namespace graphic_library_strings {
const StringTableEntry kGraphicLibraryStrings[] = {
    {405, u"扩展图形库文件"},
    {1394, u"文档中含有高版本的几何对象，\n升级软件后才能正确显示！"},
    {1818, u"打开..."},
    {33955, u"存盘"},
    {34009, u"文件不存在!"},
    {34034, u"管理扩展图形库\n管理扩展图形库"},
    {34035, u"从扩展图形库引入对象\n引入对象"},
    {34036, u"将对象添加到扩展图形库中\n添加到扩展图形库"},
    {34039, u"新建文件夹"},
    {34045, u"目标文件已存在，是否覆盖？"},
    {34046, u"扩展图形库"},
    {34047, u"文件已经存在！"},
    {34048, u"确认删除？"},
};
} // namespace graphic_library_strings

LUMORA_REGISTER_STRINGS(graphic_library_strings::kGraphicLibraryStrings);
