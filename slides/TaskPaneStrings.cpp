// The texts of the task pane and the group headings of its symbol palettes.

#include "platform/base/Resource.h"

namespace task_pane_strings {
const StringTableEntry kTaskPaneStrings[] = {
    {1521, u"任务栏"},
    {1524, u"新建文档"},
    {1765, u"开始工作"},
    {1766, u"数学符号"},
    {1814, u"连接到 Tavrel Online"},
    {1815, u"获取有关使用 Tavrel Lumora 的最新新闻"},
    {1816, u"自动从网站上更新此列表"},
    {1817, u"其他..."},
    {1820, u"理科图形"},
    {1821, u"幻灯片 - 版式"},
    {1822, u"应用幻灯片版式:"},
    {1823, u"幻灯片 - 设计模板"},
    {1824, u"应用设计模板:"},
    {1825, u"浏览..."},
    {1826, u"幻灯片 - 配色方案"},
    {1827, u"应用配色方案:"},
    {1828, u"编辑配色方案..."},
    {1829, u"自定义动画"},
    {1830, u"应用于所选的幻灯片"},
    {1831, u"幻灯片切换"},
    {1832, u"编辑文本时显示"},
    {1833, u"插入新幻灯片时显示"},
    {1834, u"自动预览"},
    {1848, u"数学公式"},
    // The headings of the formula and science palettes (the commands of their bar buttons).
    {32990, u"括号模板\n括号模板"},
    {32991, u"分式根式模板\n分式根式模板"},
    {32992, u"上下标模板\n上下标模板"},
    {32993, u"求和模板\n求和模板"},
    {32994, u"积分模板\n积分模板"},
    {32995, u"顶线和底线模板\n顶线和底线模板"},
    {32996, u"标签箭头模板\n标签箭头模板"},
    {32997, u"乘积和集合论模板\n乘积和集合论模板"},
    {32998, u"矩阵模板\n矩阵模板"},
    {40470, u"化学器件\n化学器件"},
    {40471, u"化学元件\n化学元件"},
    {40472, u"物理光学\n物理光学"},
    {40473, u"物理力学\n物理力学"},
    {40474, u"物理电磁学\n物理电磁学"},
    {40475, u"连接线\n连接线"},
    {40477, u"平面几何图形\n平面几何图形"},
    {40478, u"立体几何\n立体几何"},
};
} // namespace task_pane_strings

LUMORA_REGISTER_STRINGS(task_pane_strings::kTaskPaneStrings);
