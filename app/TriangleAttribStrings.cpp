// The texts of the custom triangle page.

#include "platform/base/Resource.h"

namespace triangle_attrib_strings {
const StringTableEntry kTriangleAttribStrings[] = {
    {1469, u"你根据已知条件不能构成一个三角形！"},
};
} // namespace triangle_attrib_strings

LUMORA_REGISTER_STRINGS(triangle_attrib_strings::kTriangleAttribStrings);
