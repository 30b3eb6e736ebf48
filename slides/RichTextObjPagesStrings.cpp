// The texts of the page operations and of the page hyperlinks.

#include "platform/base/Resource.h"
#include "slides/PageLinks.h"
#include "slides/RichTextObj.h"

namespace rich_text_pages_strings {
const StringTableEntry kPageStrings[] = {
    {IDS_DEFAULT_DESIGN_TEMPLATE, u"默认设计模板"},
    {IDS_UNNAMED_PAGE_GROUP, u"未命名组"},
    {IDS_CONFIRM_OPEN_LINKED_DOCUMENT, u"要打开文档“%s”吗？"},
};
} // namespace rich_text_pages_strings

LUMORA_REGISTER_STRINGS(rich_text_pages_strings::kPageStrings);
