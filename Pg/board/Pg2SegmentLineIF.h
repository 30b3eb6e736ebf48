#pragma once
// A segment split at a movable division point into two halves, each with its own line style
// and its own arrow heads: an arrow at its outer end, one at the division point and one in its
// middle. Its ends are own free points or other elements' points. Type id 10216.

#include "Pg/board/PgConstructionLineIF.h"
#include "graphics/LineAttr.h"

// How the ends are held: both own, only the start own, only the end own, neither.
constexpr SHORT kPgSegmentBothOwn = 3;
constexpr SHORT kPgSegmentStartOwn = 1;
constexpr SHORT kPgSegmentEndOwn = 2;
constexpr SHORT kPgSegmentNoneOwn = 8;
// The division ratio runs in per mille from the start; a new segment is divided at its middle.
constexpr WORD kPgSegmentWholeRatio = 1000;
constexpr WORD kPgSegmentMiddleRatio = 500;
// The hit code of the division point.
constexpr int kPgSegmentHitDivision = 0x30000;

class CPg2SegmentLineIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPg2SegmentLineIF)
    DECLARE_OBJECT_TYPEID(10216)

public:
    ~CPg2SegmentLineIF() override { DeleteOwnedPoints(); }

    // The arrow style in the class word; the drag's start and end with the points found there
    // (the extra block and the end snap).
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    SHORT GetEndMode() const { return m_nMode; }
    WORD GetRatio() const { return m_wRatio; }
    POINT GetDivisionPoint() const;
    QLArrow& MiddleArrow1() { return m_arrowMiddle1; }
    QLArrow& DivisionArrow1() { return m_arrowDivision1; }
    QLArrow& DivisionArrow2() { return m_arrowDivision2; }
    QLArrow& MiddleArrow2() { return m_arrowMiddle2; }
    LineAttr& SecondHalfStyle() { return m_secondStyle; }
    // The OK step of the length page: the end goes along the segment to the new length; a
    // segment shorter than one unit has no direction to lengthen in and keeps its end.
    void ApplyLength(double dNewLength);
    // The OK step of the sheet: the turn to the new angle about the reference point when the
    // segment turns, then the end moved by the ratio of the new to the old length (1/100 mm).
    void ApplySheet(int nAngle, int nNewLength, int nOldLength);

    void MoveStep(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    // The two halves' line pages, the middle arrows' pages, the length page when an end is own
    // and the rotation page when the segment turns.
    int ShowProperties(int x, int y, UINT nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;

protected:
    // The end moved to the point at dRatio of the way from the start through the end.
    void MoveEndAlong(double dRatio);
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    BOOL IsStartOwn() const { return m_nMode == kPgSegmentBothOwn || m_nMode == kPgSegmentStartOwn; }
    BOOL IsEndOwn() const { return m_nMode == kPgSegmentBothOwn || m_nMode == kPgSegmentEndOwn; }
    CPgBase* NewFreeEnd(POINT pt);
    void SwitchOnArrows(LONG nStyle);
    void UpdateAllArrowLengths();
    // The six heads in drawing order, with their tips and directions set from the ends.
    void PlaceArrows(QLArrow* arrows[6]);
    void DivideAt(POINT ptPointer);

    LONG m_nStartId = -1;
    LONG m_nEndId = -1;
    SHORT m_nMode = kPgSegmentBothOwn;
    WORD m_wRatio = kPgSegmentMiddleRatio;
    QLArrow m_arrowMiddle1;
    QLArrow m_arrowDivision1;
    QLArrow m_arrowDivision2;
    QLArrow m_arrowMiddle2;
    LineAttr m_secondStyle;
};
