/*
 * Holds the framework's Chinese texts by id and adds them to the string table on the first call of
 * the register function; later calls do nothing.
 */
#include "platform/ui/AppIds.h"

#include <iterator>

#include "platform/base/Resource.h"

namespace lumora::appstrings {
namespace {

// Placeholders belong to the code that fills them in: a translation must keep each %1 and the
// count and order of the %u. The page description has two forms split by a line break, one number
// for a single page and two for a range.
const StringTableEntry kAppStrings[] = {
    {AFX_IDS_IDLEMESSAGE, u"就绪"},
    {AFX_IDS_OPENFILE, u"打开"},
    {AFX_IDS_SAVEFILE, u"另存为"},
    {AFX_IDS_ALLFILTER, u"所有文件(*.*)"},
    {AFX_IDS_UNTITLED, u"无标题"},
    {AFX_IDP_ASK_TO_SAVE, u"是否保存对 %1 的更改?"},
    {AFX_IDS_PREVIEW_PAGES, u"第 %1 页"},
    {AFX_IDS_PRINT_OUTPUT_TITLE, u"打印到文件"},
    {AFX_IDS_PRINT_OUTPUT_FILTER, u"PDF 文件(*.pdf)|*.pdf||"},
    {AFX_IDP_FAILED_TO_START_PRINT, u"无法开始打印。"},
    {AFX_IDS_PREVIEWPAGEDESC, u"第 %u 页 \n第 %u 页-第 %u 页 \n"},
    {AFX_IDS_WINDOWS_CAPTION, u"窗口"},
    {AFX_IDS_WINDOWS_ACTIVATE, u"激活(&A)"},
    {AFX_IDS_WINDOWS_OK, u"确定"},
    {AFX_IDS_WINDOWS_SAVE, u"保存(&S)"},
    {AFX_IDS_WINDOWS_CLOSE, u"关闭窗口(&C)"},
    {AFX_IDS_MENU_BAR_NAME, u"菜单栏"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, u"打开文档失败。"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, u"保存文档失败。"},
    {AFX_IDP_COMMAND_FAILURE, u"命令失败。"},
    {ID_INDICATOR_CAPS, u"大写"},
    {ID_INDICATOR_NUM, u"数字"},
    {ID_INDICATOR_SCRL, u"滚动"},
    {ID_INDICATOR_OVR, u"改写"},
};

} // namespace
} // namespace lumora::appstrings

void LumoraRegisterAppStrings()
{
    static const bool bDone = [] {
        LumoraRegisterStrings(lumora::appstrings::kAppStrings, std::size(lumora::appstrings::kAppStrings));
        return true;
    }();
    (void)bDone;
}
