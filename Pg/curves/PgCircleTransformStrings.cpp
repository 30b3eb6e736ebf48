// The texts of the transformed circles of the geometry board.

#include "platform/base/Resource.h"

namespace pg_circle_transform_strings {
const StringTableEntry kPgCircleTransformStrings[] = {
    {35789, u"绕某点选中后的圆"},
    {35790, u"根据矢量平移后的圆"},
    {35791, u"缩放并平移后的圆"},
    {35793, u"圆的镜像"},
};
} // namespace pg_circle_transform_strings

LUMORA_REGISTER_STRINGS(pg_circle_transform_strings::kPgCircleTransformStrings);
