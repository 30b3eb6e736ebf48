#pragma once
// A meter's dial plate (kind 0: a filled sector, its arc and radii, a scale of ticks with
// turned number labels) or a sound wave (kind 1: arcs of falling radius about a source dot),
// both from one circle model: centre, radius and two angles. It has no frame and does not turn.
// Type id 13080.

#include <vector>

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

constexpr BYTE kDialKindPlate = 0;
constexpr BYTE kDialKindWave = 1;

// The 40 bytes the dial's page edits in place and the documents store. Angles in 1/100 degree,
// clockwise on the screen; the user sees 36000 - angle.
struct DialPlateRecord {
    BYTE byKind = kDialKindPlate;
    BYTE reserved[3] = {0, 0, 0};
    LONG cx = 0;
    LONG cy = 0;
    LONG nRadius = 0;
    LONG nStartAngle = 33000;
    LONG nEndAngle = 21000;
    // The angle between two ticks.
    LONG nUnitAngle = 300;
    LONG bFrameLines = 1;
    LONG bNumberLabels = 1;
    // The radius step of the sound wave, 1/100 mm.
    LONG nWaveGap = 300;
};
static_assert(sizeof(DialPlateRecord) == 40, "the dial's block is stored as 40 bytes");

// One tick of the scale: its angle and its number from the end angle on.
struct DialTick {
    int nAngle;
    int nIndex;
};

class CGPDialPlateIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPDialPlateIF)
    DECLARE_OBJECT_TYPEID(13080)

public:
    static constexpr int kHandleStart = 4;
    static constexpr int kHandleEnd = 5;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override { RecomputeBoundRect(); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    void EndRotate(PgDragRecord* /*pRecord*/) override {}
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    // P1 at the start angle, P2 at the end angle and P3 between them, after both angles are
    // brought into 0..35999.
    void UpdateHandlePoints();
    // 4 for P1, 5 for P2, -1 for neither.
    int HitTestHandles(POINT pt);
    DialPlateRecord* GetRecord() { return &m_record; }
    POINT GetStartPoint() const { return m_ptStart; }
    POINT GetEndPoint() const { return m_ptEnd; }
    LineAttr* GetOutline() { return &m_outline; }
    LineAttr* GetScaleStyle() { return &m_scaleStyle; }
    SFillStyle* GetBackground() { return &m_background; }

    // The ticks of a scale from the end angle on by the unit angle to the start angle (left
    // out); equal angles give a whole turn; a unit angle of 0 or below gives none.
    static std::vector<DialTick> GetScaleTicks(int nStartAngle, int nEndAngle, int nUnitAngle);
    // The radii of the wave's arcs, r, r - gap, ... while above 0, those between the nearest and
    // the farthest distance alone (give 0 and a huge one for all); a gap below 1 gives r alone.
    static std::vector<int> GetWaveRadii(int nRadius, int nGap, double dNearest = 0, double dFarthest = 1e18);
    // How near and how far from the centre the context's clip lies, in its pixels.
    static void VisibleDistances(CDC* pDC, POINT ptCentre, double* pNearest, double* pFarthest);

protected:
    UINT GetLeadingBlockSize() const override { return sizeof(DialPlateRecord); }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    BOOL IsOwnDataInReach() override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }
    void OnOwnDataRead() override;

private:
    // The circle in device pixels: centre, radius, gap and the arc's ends.
    struct PixelDial {
        POINT ptCentre;
        int nRadius;
        int nGap;
        POINT ptStart;
        POINT ptEnd;
    };
    PixelDial GetPixelDial() const;
    void DrawDial(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly);
    void DrawWave(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly);
    void DrawScale(CDC* pDC, const PixelDial& dial, BOOL bOutlineOnly);

    DialPlateRecord m_record;
    POINT m_ptStart = {0, 0};
    POINT m_ptEnd = {0, 0};
    POINT m_ptMiddle = {0, 0};
    LONG m_nSavedCx = 0;
    LONG m_nSavedCy = 0;
    LONG m_nSavedRadius = 0;
    LineAttr m_outline;
    LineAttr m_scaleStyle;
    SFillStyle m_background{kFillSolid, 0xFFFFFF, 0, -1};
};
