#pragma once
// The straight connecting tube: a glass tube of a radius from its start to its end, with a
// rubber tube over either end, whose two end points fasten onto connection points and follow
// them. A plain element of the geometry family, not an apparatus: it keeps no frame and no
// attachment record of its own. Type id 17120.

#include "chemistry/apparatus/CPTubeIF.h"

class CCPSingleTubeIF : public CCPTubeIF {
    DECLARE_DYNCREATE(CCPSingleTubeIF)
    DECLARE_OBJECT_TYPEID(17120)

public:
    static constexpr BYTE kRubberAtStart = 0x01;
    static constexpr BYTE kRubberAtEnd = 0x04;
    static constexpr int kHitStart = 0x10000;
    static constexpr int kHitEnd = 0x20000;
    // The block after the base record: radius, flags, three reserved bytes, the ends and the
    // rubber tube's length and wall.
    static constexpr UINT kBlockSize = 32;

    CCPSingleTubeIF() = default;

    POINT GetStart() const { return GetPoint(kFirstEnd); }
    POINT GetEnd() const { return GetPoint(kSecondEnd); }
    int GetRadius() const { return m_nRadius; }
    BYTE GetTubeFlags() const { return m_byFlags; }
    void SetTubeFlags(BYTE byFlags) { m_byFlags = byFlags; }
    int GetRubberLength() const { return m_nRubberLength; }
    int GetRubberWall() const { return m_nRubberWall; }
    const LineAttr& GetOutline() const { return m_outline; }
    const LineAttr& GetRubberLine() const { return m_rubberLine; }
    const SFillStyle& GetBackground() const { return m_background; }
    const SFillStyle& GetRubberFill() const { return m_rubberFill; }

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndScale() override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

protected:
    int GetPointCount() const override { return 2; }
    void WriteFields(CEasyFile* pFile, RecordForm form) const override;
    void ReadFields(CEasyFile* pFile, RecordForm form) override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    LineAttr* GetOutlineRecord() override { return &m_outline; }
    SFillStyle* GetBackgroundRecord() override { return &m_background; }
    std::vector<POINT> GetControlPoints() const override { return {GetStart(), GetEnd()}; }

private:
    // The style records in the order of the record form.
    std::vector<CPStyleRecord> GetRecordOrder(RecordForm form);
    // The body in device pixels: the glass tube from start to end, plain on the tracking DC.
    void EmitBody(std::vector<POINT>& points, std::vector<BYTE>& types) const;

    // Drawn as 1/100 mm; hit, measured and placing the side handles as document units.
    int m_nRadius = 35;
    BYTE m_byFlags = kRubberAtStart;
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 3> m_arrReserved = {0, 0, 0};
    int m_nRubberLength = 500;
    int m_nRubberWall = 50;
    LineAttr m_outline;
    LineAttr m_rubberLine;
    SFillStyle m_background{0, 0, 0, -1};
    SFillStyle m_rubberFill{0, 0, 0, -1};
};
