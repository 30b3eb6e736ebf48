// The texts of a board's pictures.

#include "platform/base/Resource.h"

namespace pg_picture_strings {
const StringTableEntry kPgPictureStrings[] = {
    {33217, u"透明度"},
    {33219, u"图片"},
    {34044, u"图片格式"},
    {35847, u"融于几何的图形"},
};
} // namespace pg_picture_strings

LUMORA_REGISTER_STRINGS(pg_picture_strings::kPgPictureStrings);
