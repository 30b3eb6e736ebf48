#pragma once
// A weight: a rectangular body with a hook above and a hook below, so that weights hang one
// under another, laid out in its turning four-corner frame. Type id 13060.

#include "physics/GPRotatedFrameIF.h"


// The flags byte value stored when the document drew 3-D lines at creation.
constexpr BYTE kGPClogPolish = CGPPolishedFrameIF::kPolishFlag;

class CGPClogIF : public CGPPolishedFrameIF {
    DECLARE_DYNCREATE(CGPClogIF)
    DECLARE_OBJECT_TYPEID(13060)

public:
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{1000, 1000}; }
    // The body's rectangle down to 0.63 of the frame.
    void DrawHitPath(CDC* pDC) override;

private:
    // The body, the two hooks and the four 3-D strokes in pixels.
    struct Picture {
        POINT topHook[8];
        POINT bottomHook[8];
        POINT body[5];
        POINT strokes[8];
    };
    void GetPicture(Picture* pPicture) const;
};
