#pragma once
// A two-terminal circuit symbol or spring: a component (lamp, meter, motor, diode, capacitor,
// resistor, fuse, knife switch, spring) placed on the straight axis between two terminals,
// which are child points that wires attach to. One kind byte picks the symbol; the type pages
// turn it into another of its group. Type id 13010.

#include "physics/EleLightRecord.h"
#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

// The construction points, in this order; the hit test and some drawings rely on it.
enum EleLightPoint {
    kElePtStart = 0,
    kElePtEnd,
    kElePtCentre,
    kElePtUpperLeft,
    kElePtUpperRight,
    kElePtLowerLeft,
    kElePtLowerRight,
    kElePtLeftJoint,
    kElePtRightJoint,
    kElePointCount
};

// The axis of a symbol: its length, its angle (radians, on the screen) and the component
// centre's distance from the start terminal.
struct EleLightAxis {
    long long nLength = 0;
    double dAngle = 0.0;
    long long c = 0;
};

class CGPElectricLightIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPElectricLightIF)
    DECLARE_OBJECT_TYPEID(13010)

public:
    static constexpr UINT kLeadingBlockSize = 32;
    static constexpr int kTerminalCount = 2;

    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { SaveEnds(); }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    static bool IsSquareKind(int nKind) { return nKind < kEleFirstSquareless; }
    // Square kinds keep width and height equal: both become the smaller.
    void NormaliseSize();
    void SetDefaultSize();
    // The nine points of the record, in the record's units; integer arithmetic throughout.
    static void ComputeSymbolPoints(const SEleLightRecord& record, POINT pts[kElePointCount]);
    static EleLightAxis GetAxis(const SEleLightRecord& record);
    // A point of the local frame (u along the axis, v a quarter turn clockwise on the screen),
    // turned about the start terminal by the angle.
    static POINT TurnLocal(const SEleLightRecord& record, double dAngle, long long u, long long v);
    // The points of the current record, and the terminals moved onto the two ends.
    void ComputeSymbolPoints();
    // The handle under the point: its index stored as the hit code, 0x1000; else 0.
    int HitHandle(POINT pt);
    // The symbol of the record in device units (points computed from it); plain in outline mode.
    void DrawSymbol(CDC* pDC, const SEleLightRecord& record, const POINT pts[kElePointCount], BOOL bOutline);
    static void DrawCentredText(CDC* pDC, int x, int y, int nSize, const CString& strText);

    SEleLightRecord* GetRecord() { return &m_record; }
    const POINT* GetSymbolPoints() const { return m_pts; }
    LineAttr* GetLineStyleRecord() { return &m_lineStyle; }
    SFillStyle* GetFill() { return &m_fill; }
    QLArrow* GetArrow() { return &m_arrow; }
    // The default size and length of a kind, 1/100 mm; FALSE for a kind no table row names.
    static BOOL GetKindDefaults(int nKind, int* pnWidth, int* pnHeight, int* pnLength);
    // The check page's answer on a spring: with end segments the kinds 80 to 82, else 83 to 85.
    void ApplyEndSegments(bool bEndSegments);

protected:
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    BOOL IsOwnDataInReach() override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_fill; }
    void OnOwnDataRead() override;

private:
    void SaveEnds();
    void AfterGeometryChange();
    int HitTestBody(POINT pt) const;
    // The record and its points taken to device units for drawing.
    void DeviceRecord(SEleLightRecord* pDevice, POINT pts[kElePointCount]) const;
    void DrawSymbolInView(CDC* pDC, BOOL bOutline);
    // The meter and round symbols, the diode and the capacitors, the resistor family, the
    // switches and the springs.
    void DrawRound(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawDiode(CDC* pDC, const POINT* p, BOOL bOutline);
    void DrawCapacitor(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawBoxResistor(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawSliding(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawVariable(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawSwitch(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    void DrawSpring(CDC* pDC, const SEleLightRecord& r, const POINT* p, BOOL bOutline);
    // The slider's head, from one device point towards the tip; the tip and the direction stay
    // in the arrow record.
    void DrawSliderHead(CDC* pDC, POINT ptFrom, POINT ptTip, BOOL bOutline);
    CString GetMeterLabel(int nKind) const;
    // The shapes that drawing and hit test share, from the construction points.
    static void GetDiodeShape(const POINT* p, POINT tri[3], POINT bar[2]);
    static void GetCapacitorPlates(const POINT* p, POINT first[4], POINT second[4]);
    // The band from (c - W/2, -H/4) to (c + W/2, +H/4) turned onto the axis.
    static void GetVariableBand(const SEleLightRecord& r, POINT band[4]);

    SEleLightRecord m_record;
    POINT m_pts[kElePointCount] = {};
    // The ends when a scale or handle drag began.
    LONG m_nSavedEnds[4] = {};
    LineAttr m_lineStyle;
    SFillStyle m_fill{kFillSolid, 0xFFFFFF, 0, -1};
    QLArrow m_arrow;
};
