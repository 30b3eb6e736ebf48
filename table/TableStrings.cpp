// The strings of the tables.

#include "platform/base/Resource.h"
#include "table/TableCollect.h"

namespace table_strings {
const StringTableEntry kTableStrings[] = {
    {IDS_TABLE_NAME, u"表格"},
    {IDS_TABLE_TOO_MANY_CELLS, u"表格不能超过 65536 个单元格。"},
};
} // namespace table_strings

LUMORA_REGISTER_STRINGS(table_strings::kTableStrings);
