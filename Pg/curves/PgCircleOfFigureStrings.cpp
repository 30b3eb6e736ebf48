// The names of the circles of a triangle and of a regular polygon.

#include "platform/base/Resource.h"

namespace pg_figure_circle_strings {
const StringTableEntry kPgFigureCircleStrings[] = {
    {35785, u"三角形的内切圆或者外切圆"},
    {35787, u"正多边形的内切圆或者外切圆"},
};
} // namespace pg_figure_circle_strings

LUMORA_REGISTER_STRINGS(pg_figure_circle_strings::kPgFigureCircleStrings);
