// The texts of the measuring tools' and the optics apparatus' sheets.

#include "platform/base/Resource.h"

namespace measure_strings {
const StringTableEntry kMeasureStrings[] = {
    {1263, u"自定义"},
    {1358, u"透镜"},
    {1359, u"轴线"},
    {1367, u"大刻度"},
    {1368, u"中刻度"},
    {1369, u"小刻度"},
    {34049, u"主体部件填充"},
    {34050, u"附加部件填充"},
    {34051, u"显示数值"},
    {34052, u"大刻度高度比例"},
    {34053, u"小刻度高度比例"},
    {34054, u"10分尺"},
    {34055, u"20分尺"},
    {34056, u"50分尺"},
    {34057, u"自定义类型"},
    {34067, u"起始数值"},
};
} // namespace measure_strings

LUMORA_REGISTER_STRINGS(measure_strings::kMeasureStrings);
