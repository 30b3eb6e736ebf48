// The texts of the motion buttons, show/hide buttons, button series, tracks and the motion
// console.

#include "platform/base/Resource.h"

namespace pg_motion_strings {
// Texts looked up by resource id; the button series loads 7126, 35744 and 35833. Entries 7101,
// 7120 and 7125 hold %s or %d, so a changed text must keep the same placeholders in the same order
// to match the arguments they are formatted with.
const StringTableEntry kPgMotionStrings[] = {
    {7095, u"直线上点"},
    {7096, u"圆上点"},
    {7097, u"椭圆上点"},
    {7098, u"多边形上点"},
    {7099, u"自变量"},
    {7100, u"自由移动对象"},
    {7101, u"对象: %s %d"},
    {7118, u"目标: 所有对象"},
    {7119, u"目标: 选中对象"},
    {7120, u"目标: 对象 %d"},
    {7121, u"目标: 无"},
    {7122, u"隐藏对象"},
    {7123, u"显示对象"},
    {7124, u"移动点"},
    {7125, u"动画对象%s"},
    {7126, u"按钮系列"},
    {7131, u"此动画是点在直线上运动"},
    {7132, u"此动画是点在圆周上运动"},
    {7133, u"此动画是点在多边形上运动"},
    {7134, u"此动画是数值的变化"},
    {7135, u"此动画是自由对象的随机运动"},
    {35742, u"动画按钮"},
    {35743, u"显示隐藏按钮"},
    {35744, u"按钮系列"},
    {35832, u"动画按钮"},
    {35833, u"动画系列按钮"},
    {35834, u"显示/隐藏按钮"},
    {35836, u"轨迹"},
};
} // namespace pg_motion_strings

LUMORA_REGISTER_STRINGS(pg_motion_strings::kPgMotionStrings);
