// The texts of the physics apparatus sheets.

#include "platform/base/Resource.h"

namespace physics_strings {
// The ids are not in ascending order: 1382 stands before 1371. Entry 35310 packs sixteen symbols
// into one string, parted by line feeds; 33956, 33957 and 33987 start with a space to follow a
// number directly.
const StringTableEntry kPhysicsStrings[] = {
    {1324, u"轮廓"},
    {1325, u"立体线"},
    {1327, u"背景"},
    {1360, u"轮子"},
    {1382, u"车厢"},
    {1371, u"墙面"},
    {1372, u"阴影"},
    {1373, u"阴影间隙"},
    {1374, u"阴影线长"},
    {1366, u"音叉"},
    {1381, u"太阳光芒"},
    {1365, u"箭头"},
    {1364, u"内部线"},
    {1377, u"线圈大小"},
    {1378, u"显示电流"},
    {1379, u"正向"},
    {1459, u"两段带有短线"},
    {33956, u" %"},
    {33957, u" 节"},
    {33958, u"左、右个数的总和不能小于3"},
    {33987, u" 个"},
    {35310, u"Ω\n←\n↑\n→\n↓\n↖\n↗\n↘\n↙\n∈\n∏\n∑\n℃\n℉\n★\n☆"},
    {1356, u"导管的半径"},
    {1384, u"导管长度"},
};
} // namespace physics_strings

LUMORA_REGISTER_STRINGS(physics_strings::kPhysicsStrings);
