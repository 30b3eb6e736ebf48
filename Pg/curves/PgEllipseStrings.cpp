// The texts of the ellipse family of the geometry board.

#include "platform/base/Resource.h"

namespace pg_ellipse_strings {
const StringTableEntry kPgEllipseStrings[] = {
    {1303, u"圆锥曲线"},
    {35813, u"椭圆"},
    {35814, u"椭圆"},
    {35815, u"绕某点选转后的椭圆"},
    {35816, u"根据矢量平移后的椭圆"},
    {35817, u"缩放并平移后的椭圆"},
    {35818, u"以两点为长轴的椭圆"},
    {35819, u"相似椭圆"},
    {35820, u"椭圆的镜像"},
};
} // namespace pg_ellipse_strings

LUMORA_REGISTER_STRINGS(pg_ellipse_strings::kPgEllipseStrings);
