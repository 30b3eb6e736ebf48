// The texts of the drawing-defaults sheet.

#include "platform/base/Resource.h"

namespace drawing_defaults_strings {
// Some entries are printf formats, so their placeholders must match the value they print. A
// doubled percent sign prints as one: entry 159 turns 250 into "250 %(线宽)".
const StringTableEntry kDrawingDefaultsStrings[] = {
    {126, u"点的半径"},
    {129, u"%.2f 毫米"},
    {133, u"圆心半径"},
    {138, u"添加液体"},
    {145, u"立体线"},
    {149, u"化学键线宽"},
    {153, u"化学键宽线宽"},
    {157, u"水平间隔"},
    {159, u"%.0f %%(线宽)"},
    {164, u"垂直间隔"},
    {170, u"化学键键长"},
    {173, u"旋转单位角度"},
    {175, u"%.2f 度"},
    {178, u"解析曲线线型"},
    {180, u"几何"},
    {182, u"平面几何线型"},
    {185, u"缺省区域填充"},
    {188, u"点和圆心的半径"},
    {191, u"物理/化学图形"},
    {194, u"缺省轮廓线"},
    {197, u"缺省立体线"},
    {199, u"缺省背景填充"},
    {203, u"缺省液体填充"},
    {206, u"缺省塞子填充"},
    {210, u"其它"},
    {213, u"化学高分子式"},
    {221, u"化学键颜色"},
    {32776, u"文本框"},
};
} // namespace drawing_defaults_strings

// Registered at file scope, outside the namespace, so the table is named in full.
LUMORA_REGISTER_STRINGS(drawing_defaults_strings::kDrawingDefaultsStrings);
