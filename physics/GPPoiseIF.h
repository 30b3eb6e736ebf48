#pragma once
// Calibrated masses of a balance: a rectangular body with a short neck and a curved knob on
// top, laid out in its turning four-corner frame. Type id 13025.

#include "physics/GPRotatedFrameIF.h"


class CGPPoiseIF : public CGPPolishedFrameIF {
    DECLARE_DYNCREATE(CGPPoiseIF)
    DECLARE_OBJECT_TYPEID(13025)

public:
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    // The next hit test rebuilds the region from the restored frame.
    void RestoreUndoState(int nRecordKind) override { CGPPhysicsIF::RestoreUndoState(nRecordKind); }
    void RestoreRedoState(int nRecordKind) override { CGPPhysicsIF::RestoreRedoState(nRecordKind); }

protected:
    SIZE GetDefaultSize() const override { return SIZE{600, 800}; }
    // The knob, the neck and the body as three closed figures.
    void DrawHitPath(CDC* pDC) override;

private:
    struct Picture {
        POINT knob[13];
        POINT neck[4];
        POINT body[5];
        POINT strokes[4];
    };
    void GetPicture(Picture* pPicture) const;
};
