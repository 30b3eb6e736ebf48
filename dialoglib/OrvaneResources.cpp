// The library's own resources: the texts and dialog templates its dialogs use, under the
// library's own ids. While the library's module is the resource handle nothing comes from the
// program's tables, so the framework's own prompts are carried here too.

#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

const StringTableEntry kOrvaneStrings[] = {
    {AFX_IDP_PARSE_INT, u"请输入一个整数。"},
    {AFX_IDP_PARSE_REAL, u"请输入一个数字。"},
    {AFX_IDP_PARSE_INT_RANGE, u"请输入一个在 %1 和 %2 之间的整数。"},
    {AFX_IDP_PARSE_REAL_RANGE, u"请输入一个在 %1 和 %2 之间的数字。"},
    {AFX_IDP_PARSE_STRING_SIZE, u"请输入不超过 %1 个字符。"},
    {AFX_IDP_PARSE_RADIO_BUTTON, u"请选择一个按钮。"},
    {AFX_IDP_PARSE_BYTE, u"请输入一个在 0 和 255 之间的整数。"},
    {AFX_IDP_PARSE_UINT, u"请输入一个正整数。"},
};

} // namespace

extern "C" __attribute__((visibility("default"))) const LUMORA_STRING_TABLE LumoraStringTable = {
    kProgramLanguage, sizeof(kOrvaneStrings) / sizeof(kOrvaneStrings[0]), kOrvaneStrings};
extern "C" __attribute__((visibility("default"))) const LUMORA_DIALOG_TABLE LumoraDialogTable = {0, nullptr};
