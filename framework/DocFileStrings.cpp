// The texts of the document file.

#include "platform/base/Resource.h"

namespace doc_file_strings {
const StringTableEntry kDocFileStrings[] = {
    {1308, u"文件被破坏或者文件格式不对，打开文件可能出错！"},
    {1309, u"文件头被破坏，打开文件可能出错！"},
    {1310, u"打开的是高版本的文件，打开文件可能出错。"},
};
} // namespace doc_file_strings

LUMORA_REGISTER_STRINGS(doc_file_strings::kDocFileStrings);
