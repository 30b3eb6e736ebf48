#pragma once
// The layouts of the library, kept in code: each placeholder with its exact place on a
// slide and its place in the thumbnail.

#include "platform/base/WinTypes.h"
#include "plugins/layouts/LayoutDef.h"

namespace morvath {

struct CLayoutPlaceholder {
    int nKind;
    RECT rcExact;
    RECT rcThumbnail;
};

struct CLayout {
    int nId;
    int nCount;
    CLayoutPlaceholder placeholders[kLayoutMaxPlaceholders];
};

// The layout of an id, or null when the id is no layout.
const CLayout* FindLayout(int nId);

enum class Geometry { Exact, Thumbnail };
// Writes count and the entries the layout has; a kind-0 entry gets its kind only.
void FillLayoutDef(const CLayout& layout, Geometry geometry, LayoutDef& def);

}  // namespace morvath
