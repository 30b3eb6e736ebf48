#include "platform/base/Resource.h"

// The names of the constructions on lines and circles, the link line and its end points.

namespace pg_construction_strings {

const StringTableEntry kConstructionStrings[] = {
    {35751, u"参考或者独立的点，用于连接线"},
    {35762, u"圆的切线"},
    {35767, u"两圆的公切线"},
    {35768, u"圆的直径"},
    {35769, u"圆的半径"},
    {35770, u"圆的弦"},
    {35771, u"垂足与相近端点的连线"},
    {35772, u"平行线"},
    {35773, u"直线的垂线"},
    {35776, u"分为两段的直线"},
    {35846, u"连接线"},
    {1380, u"连接线"},
};

} // namespace pg_construction_strings

LUMORA_REGISTER_STRINGS(pg_construction_strings::kConstructionStrings);
