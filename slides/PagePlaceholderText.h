#pragma once
// The page container's names for the slide-layer text placeholder (type 35004); the
// interface it asks of the placeholder is the text engine's.

#include "platform/base/WinTypes.h"
#include "plugins/layouts/LayoutDef.h"
#include "text/PlaceholderHost.h"

constexpr WORD kTypeIdTextPlaceholder = 35004;
// kPlaceholderTitle is the layouts' own kind.
