#pragma once
// An ellipse as the constructions built on it see it: its frame before the turn, in document
// units; the turn is the element's rotation (1/100 degree). The ellipse family adds it beside
// CPgInterface; a curve without it is read as a circle.

#include "platform/base/Rect.h"

class CPgEllipseFrameSite {
public:
    virtual ~CPgEllipseFrameSite() = default;
    virtual RECT GetEllipseFrame() const = 0;
};
