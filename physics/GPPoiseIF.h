#pragma once
// Calibrated masses of a balance: a rectangular body with a short neck and a curved knob on
// top, laid out in its turning four-corner frame. Type id 13025.

#include "physics/GPRotatedFrameIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

class CGPPoiseIF : public CGPRotatedFrameIF {
    DECLARE_DYNCREATE(CGPPoiseIF)
    DECLARE_OBJECT_TYPEID(13025)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    // The next hit test rebuilds the region from the restored frame.
    void RestoreUndoState(int nRecordKind) override { CGPPhysicsIF::RestoreUndoState(nRecordKind); }
    void RestoreRedoState(int nRecordKind) override { CGPPhysicsIF::RestoreRedoState(nRecordKind); }

protected:
    SIZE GetDefaultSize() const override { return SIZE{600, 800}; }
    std::vector<UINT> GetPageCaptions() const override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }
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

    LineAttr m_outline;
    LineAttr m_polishStyle;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
};
