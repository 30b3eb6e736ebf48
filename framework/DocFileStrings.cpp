// The texts of the document file.

#include "framework/DocFile.h"
#include "platform/base/Resource.h"

namespace doc_file_strings {
// The numeric ids must match IDS_DOC_DAMAGED, IDS_DOC_HEADER_DAMAGED and IDS_DOC_NEWER_VERSION in
// DocFile.h; the last text needs its %1 for the folder.
const StringTableEntry kDocFileStrings[] = {
    {1308, u"文件被破坏或者文件格式不对，打开文件可能出错！"},
    {1309, u"文件头被破坏，打开文件可能出错！"},
    {1310, u"打开的是高版本的文件，打开文件可能出错。"},
    {IDS_TEMP_FOLDER_UNWRITABLE, u"不能在临时文件夹中写入文件：\n%1\n\n文档中嵌入的文件要先放在这个文件夹里才能打开。请检查这个文件夹是否存在、能否写入，以及磁盘是否已满。"},
};
} // namespace doc_file_strings

LUMORA_REGISTER_STRINGS(doc_file_strings::kDocFileStrings);
