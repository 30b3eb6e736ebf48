// The texts of the polygon family of the geometry board.

#include "platform/base/Resource.h"

namespace pg_polygon_strings {
// The ids are repeated as constants where the texts are loaded, such as 1274 and 1275 for the
// creation sheets and 35808 to 35812 for display names, so a number changed here must be changed
// there too. Two ids may share one text, as 35795 and 35796 do.
const StringTableEntry kPgPolygonStrings[] = {
    {1274, u"正多边形"},
    {1275, u"任意变形的多边形"},
    {1321, u"填充"},
    {34012, u"宽度"},
    {34066, u"自定义"},
    {35695, u"对象颜色随参数变化"},
    {35752, u"多边形上的点"},
    {35765, u"三角形的中线或者角平分线"},
    {35774, u"三角形的中位线"},
    {35794, u"多边形"},
    {35795, u"三角形"},
    {35796, u"三角形"},
    {35797, u"等边三角形"},
    {35798, u"等腰三角形"},
    {35799, u"等腰直角三角形"},
    {35800, u"直角三角形"},
    {35801, u"相似三角形"},
    {35802, u"平行四边形"},
    {35803, u"矩形"},
    {35804, u"正多边形"},
    {35805, u"多边形"},
    {35806, u"圆角矩形"},
    {35808, u"绕某点旋转后的多边形"},
    {35809, u"根据矢量平移后的多边形"},
    {35810, u"缩放并平移后的多边形"},
    {35811, u"相似多边形"},
    {35812, u"多边形的镜像"},
};
} // namespace pg_polygon_strings

LUMORA_REGISTER_STRINGS(pg_polygon_strings::kPgPolygonStrings);
