// The library's own texts, its default UI resources: group titles, layout names and the
// texts and font face of the colour-scheme thumbnail. A language library that replaces
// them carries the same ids.

#include "platform/base/Resource.h"
#include "plugins/layouts/MorvathExports.h"

namespace {

const StringTableEntry kMorvathStrings[] = {
    {1, u"文字版式"},
    {8, u"内容版式"},
    {16, u"文字和内容版式"},
    {24, u"其他版式"},
    {2, u"标题幻灯片版式"},
    {3, u"只有标题"},
    {4, u"标题和文本"},
    {5, u"标题和两栏文本"},
    {9, u"空白"},
    {10, u"内容"},
    {11, u"标题和内容"},
    {12, u"标题和两项内容"},
    {13, u"标题，1项大型内容和2项小型内容"},
    {14, u"标题，2项小型内容和1项大型内容"},
    {15, u"标题和四项内容"},
    {17, u"标题，文本与内容"},
    {18, u"标题，内容与文本"},
    {19, u"标题，文本与2项内容"},
    {20, u"标题，2项内容与文本"},
    {21, u"标题和文本在内容之上"},
    {22, u"标题和内容在文本之上"},
    {23, u"标题和2项内容在文本之上"},
    {25, u"垂直排练标题且文本在图表之上"},
    {26, u"标题，剪贴画与竖排文字"},
    {27, u"标题，文本与剪贴画"},
    {28, u"标题，剪贴画与文本"},
    {29, u"标题，文本与图表"},
    {30, u"标题，图表与文本"},
    {31, u"标题，文本与媒体剪辑"},
    {32, u"标题，媒体剪辑与文本"},
    {33, u"标题，文本与扩展图形"},
    {34, u"标题，扩展图形与文本"},
    {35, u"标题和扩展图形"},
    {36, u"标题和表格"},
    {37, u"标题和图示或组织结构图"},
    {38, u"标题和图表"},
    {39, u"幻灯片标题"},
    {40, u"项目符号文本"},
    {41, u"宋体"},
};

}  // namespace

extern "C" MORVATH_API const LUMORA_STRING_TABLE LumoraStringTable = {
    kProgramLanguage, sizeof(kMorvathStrings) / sizeof(kMorvathStrings[0]), kMorvathStrings};
