#pragma once
// The painters behind DrawFillEffect, each on device pixels of the context.

#include "platform/base/Rect.h"

class CDC;
struct SFillEffect;

namespace fill_painters {

void DrawGradientFill(CDC* pDC, const SFillEffect& fill, const RECT& rc);

} // namespace fill_painters
