#pragma once
// The schematic symbol of a thin lens for ray diagrams: a lens line with arrowheads at its ends
// (pointing out for a converging lens, variant 1; in for a diverging lens, variant 0), crossed by
// the principal axis at the optical centre, which is dragged on its own. Both lines run through
// the centre to the edges of a turning four-corner frame. Type id 13105.

#include "physics/GPRotatedFrameIF.h"

// The hit code of the optical centre.
constexpr int kLensSymbolCentreHandle = 37;

class CGPAoTuTouJingSimpleIF : public CGPRotatedFrameIF {
    DECLARE_DYNCREATE(CGPAoTuTouJingSimpleIF)
    DECLARE_OBJECT_TYPEID(13105)

public:
    static constexpr BYTE kVariantConcave = 0;
    static constexpr BYTE kVariantConvex = 1;
    static constexpr UINT kBlockSize = 52;

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { SaveFrame(); }
    void EndScale() override { ResetRefPoint(); }
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override { CGPPhysicsIF::EndReshape(pRecord); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveFrame(); }
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override { CGPPhysicsIF::EndRotate(pRecord); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void RestoreUndoState(int nRecordKind) override { CGPPhysicsIF::RestoreUndoState(nRecordKind); }
    void RestoreRedoState(int nRecordKind) override { CGPPhysicsIF::RestoreRedoState(nRecordKind); }

    BYTE GetVariant() const { return m_byVariant; }
    POINT GetCentre() const { return m_ptCentre; }

    // The two lines through a centre, to the frame's edges: the axis A1-A2 from the left to the
    // right edge, the lens line T-B from the top to the bottom edge.
    struct Lines {
        POINT a1, a2, t, b;
    };
    static Lines GetLines(const POINT corners[4], POINT ptCentre);
    // The arrowhead strokes in pixels: two runs of three points (each end's head), none for an
    // unknown variant.
    std::vector<POINT> GetArrowheads(const Lines& lines) const;

protected:
    UINT GetLeadingBlockSize() const override { return kBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SIZE GetDefaultSize() const override { return SIZE{750, 3000}; }
    std::vector<UINT> GetPageCaptions() const override;

private:
    void SaveFrame();
    Lines GetPixelLines() const;

    BYTE m_byVariant = kVariantConvex;
    BYTE m_byAlign[2] = {};
    POINT m_ptCentre = {0, 0};
    int m_nArrowLength = 161;
    int m_nArrowHalfWidth = 81;
    POINT m_ptSavedCentre = {0, 0};
    // The centre's place along the lens line, from the top, as a fraction of the lens height.
    double m_dCentreFraction = 0.5;
    LineAttr m_lensLine;
    LineAttr m_axisLine;
};
