#pragma once
// Three thin straight pieces of glass laid along a segment from a start to an end point: the
// glass rod with two rounded ends, the pointed tube drawn out to a tip at its end, and the
// thermometer with its bulb at the start, a knob at the end, a coloured upper part and scale
// ticks. Each is drawn in the frame aligned with its segment, at any angle. Type id 17020.

#include <array>

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

class CCPWandIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CCPWandIF)
    DECLARE_OBJECT_TYPEID(17020)

public:
    static constexpr BYTE kGlassRod = 0;
    static constexpr BYTE kPointedTube = 1;
    static constexpr BYTE kThermometer = 2;
    static constexpr BYTE kPolishFlag = 2;
    static constexpr int kHitStart = 0x10000;
    static constexpr int kHitEnd = 0x20000;
    static constexpr int kHitSidePlus = 33;
    static constexpr int kHitSideMinus = 34;
    static constexpr UINT kLeadingBlockSize = 28;
    // The first version whose document records carry the scale line after the column fill.
    static constexpr DWORD kVersionWithScaleLine = 0x301;

    BYTE GetVariant() const { return m_byVariant; }
    BYTE GetFlags() const { return m_byFlags; }
    POINT GetStart() const { return POINT{m_rcEnds.left, m_rcEnds.top}; }
    POINT GetEnd() const { return POINT{m_rcEnds.right, m_rcEnds.bottom}; }
    void SetEnds(POINT ptStart, POINT ptEnd);
    int GetRadius() const { return m_nRadius; }
    int GetTickSpacing() const { return m_nTickSpacing; }
    void SetTickSpacing(int nSpacing) { m_nTickSpacing = nSpacing; }
    const LineAttr& GetScaleLine() const { return m_scaleLine; }
    void SetScaleLine(const LineAttr& line) { m_scaleLine = line; }
    const SFillStyle& GetColumnFill() const { return m_columnFill; }

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { SaveEnds(); }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveEnds(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveEnds(); }
    void RotateStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    BOOL LoadFromStream(CEasyFile* pFile) override;

protected:
    RECT* GetFramePtr() override { return &m_rcEnds; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }

private:
    // The figure of the piece in the frame of its segment, and its radius, in the units the
    // frame is made in.
    struct Picture;
    void SaveEnds();
    // Whether the document the element is read from stores the scale line.
    BOOL StreamHasScaleLine() const;
    void DrawThermometerScale(CDC* pDC, const Picture& picture) const;

    BYTE m_byFlags = 0;
    BYTE m_byVariant = kGlassRod;
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 2> m_arrReserved = {0, 0};
    // The start (left, top) and the end (right, bottom); not normalised.
    RECT m_rcEnds = {0, 0, 0, 0};
    int m_nRadius = 24;
    int m_nTickSpacing = 100;   // 1/100 mm
    std::array<POINT, 2> m_savedEnds = {};
    int m_nRotationAtBegin = 0;
    // Set while a document record without the scale line is read.
    BOOL m_bReadingWithoutScaleLine = FALSE;
    LineAttr m_outline;
    LineAttr m_highlightLine;
    LineAttr m_scaleLine;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
    SFillStyle m_columnFill{kFillSolid, 0x808080, 0, -1};
};
