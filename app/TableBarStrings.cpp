// The texts of the table bar and the table size picker.

#include "platform/base/Resource.h"

namespace {

const StringTableEntry kTableBarStrings[] = {
    {35298, u"表格文本对齐方式(&A)"},
    {35510, u"单元格边框"},
    {35534, u"表格和边框"},
    {35301, u"%d × %d 表格"},
    {35302, u"取消"},
};

} // namespace

LUMORA_REGISTER_STRINGS(kTableBarStrings);
