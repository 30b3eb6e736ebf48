// The texts of the circle family of the geometry board.

#include "platform/base/Resource.h"

namespace pg_circle_strings {
const StringTableEntry kPgCircleStrings[] = {
    {34011, u"半径"},
    {35782, u"圆"},
    {35783, u"圆"},
    {35784, u"以某点为圆心的圆"},
    {35792, u"两点确定的圆"},
};
} // namespace pg_circle_strings

LUMORA_REGISTER_STRINGS(pg_circle_strings::kPgCircleStrings);
