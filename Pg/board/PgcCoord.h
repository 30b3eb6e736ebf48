#pragma once
// A rectangle of the page holding a Cartesian coordinate system: origin, unit lengths with
// their scales, rotation, and the look of axes, grid lines, ticks, labels and arrow heads. It
// is the base of the geometry board: every element converts between document units, device
// pixels and axis units through it. It keeps no elements itself; the board fills the element
// list it inherits.

#include "framework/DrawableGroup.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "mathkit/DPoint.h"

class CEasyFile;

// The eight line styles, by role.
enum PgCoordStyle {
    kCoordStyleXAxis = 0,
    kCoordStyleYAxis,
    kCoordStyleXTicks,
    kCoordStyleYTicks,
    kCoordStyleMajorVertical,
    kCoordStyleMinorVertical,
    kCoordStyleMajorHorizontal,
    kCoordStyleMinorHorizontal,
    kCoordStyleCount
};

// The hit answer on the rectangle's handles, the origin square or an axis.
constexpr int kCoordHit = 0xA00000;
constexpr int kCoordHitOrigin = 4;
constexpr int kCoordHitAxis = 10;
// The bytes of the settings that stand before the names.
constexpr UINT kCoordFixedRecordSize = 519;
constexpr int kCoordNameCapacity = 8;

// The settings in their stored order.
struct PgCoordSettings {
    LineAttr arrStyles[kCoordStyleCount];
    QLArrow xArrow;
    QLArrow yArrow;
    BYTE byXAxisShown = 1;
    BYTE byYAxisShown = 1;
    BYTE byXMajorTicks = 1;
    BYTE byYMajorTicks = 1;
    BYTE byXMinorTicks = 0;
    BYTE byYMinorTicks = 0;
    BYTE byVerticalGrid = 0;
    BYTE byHorizontalGrid = 0;
    // Bit 0 no labels, bit 3 labels step by the scale, bits 4-7 half of the label font size.
    BYTE byXLabelFlags = 0xA0;
    BYTE byYLabelFlags = 0;
    // Bits 4-7 decimals; bit 2 x labels above the axis; bit 3 y labels right of the axis.
    BYTE byLabelFormat = 1;
    // 1/100 mm.
    LONG nXUnitLength = 1000;
    LONG nYUnitLength = 1000;
    LONG nTickLength = 100;
    LONG nXSubdivisions = 4;
    LONG nYSubdivisions = 4;
    LONG nOriginOffsetX = 0;
    LONG nOriginOffsetY = 0;
    BYTE reserved[8] = {};
    double dXScale = 1.0;
    double dYScale = 1.0;
    // Narrow names of the x axis, the y axis and the origin; at most 7 bytes each.
    char szNames[3][kCoordNameCapacity] = {"X", "Y", "O"};
};

class CPgcCoord : public CDrawableGroup {
    DECLARE_DYNCREATE(CPgcCoord)
    DECLARE_OBJECT_TYPEID(25000)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    CPgcCoord();
    ~CPgcCoord() override;

    int GetClassTypeId() const override { return kTypeId; }

    // ---- Records: the drawable record, then the settings, shown and the rectangle.
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The settings, shown and the rectangle alone.
    void WriteCoordFields(CEasyFile* pFile) const;
    void ReadCoordFields(CEasyFile* pFile);

    // ---- Drawing, hit test, creation.
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int BeginDrawing(WPARAM wParam, LPARAM x, LPARAM y) override;
    int TrackDrawing(WPARAM wParam, LPARAM x, LPARAM y) override;
    int EndDrawing(WPARAM wParam, LPARAM x, LPARAM y) override;
    void ResetTracking() override;
    BOOL OnRButtonDown(WPARAM wParam, LPARAM x, LPARAM y) override;
    // The sheet "坐标轴属性": the coordinate page, the eight line styles and the axis labels;
    // TRUE after OK.
    BOOL EditProperties();
    virtual void UpdateMapping();
    virtual void DrawAxes(CDC* pDC);

    // ---- Conversions ("device" is the active view's pixels for the object's page).
    int AxisXToDevice(double x) const;
    int AxisYToDevice(double y) const;
    int AxisLengthXToDoc(double x) const;
    int AxisLengthYToDoc(double y) const;
    double DeviceLengthXToAxis(int n) const;
    double DocLengthToAxis(int n) const;
    POINT AxisToDevice(DPOINT pt) const;
    DPOINT DeviceToAxis(POINT pt) const;
    POINT AxisToDocumentRotated(DPOINT pt) const;
    DPOINT DocToAxis(POINT pt) const;
    POINT GetOriginPos() const;
    // The rectangle in device pixels.
    RECT GetDeviceRect() const;
    void SetRect(const RECT& rc);
    const RECT& GetRect() const { return m_rcCoord; }
    void CopyFrom(const CPgcCoord& other);
    // The border crossing of the segment a-b (device points) with the rectangle.
    POINT ClipSegmentToRect(POINT a, POINT b) const;
    static void ComputeAxisEnds(POINT ptOrigin, const RECT& rc, int nRotation, POINT* pXNegative, POINT* pXPositive,
                                POINT* pYNegative, POINT* pYPositive);

    // ---- Settings.
    PgCoordSettings& Settings() { return m_settings; }
    const PgCoordSettings& Settings() const { return m_settings; }
    BOOL IsShown() const { return m_byShown != 0; }
    void SetShown(BOOL bShown) { m_byShown = bShown ? 1 : 0; }
    // The defaults of a new coordinate system, lines from the document's analytic default.
    void SetDefaultSettings();
    int GetHitIndex() const { return m_nHitIndex; }
    int GetLabelFontSize() const { return (m_settings.byYLabelFlags & 0xF0) | (m_settings.byXLabelFlags >> 4); }
    int GetUnitPixelsX() const { return m_nXUnitPixels; }
    int GetUnitPixelsY() const { return m_nYUnitPixels; }
    POINT GetDeviceOrigin() const { return m_ptDeviceOrigin; }

protected:
    LONG OnCreate(LPARAM lParam);
    void WriteSettings(CEasyFile* pFile) const;
    void ReadSettings(CEasyFile* pFile);
    void DrawAxisLabel(CDC* pDC, POINT ptTick, double dValue, BOOL bXAxis);

    PgCoordSettings m_settings;
    BYTE m_byShown = 0;
    RECT m_rcCoord = {0, 0, 0, 0};
    // The index of the last hit: 0-8 the handles (4 the origin), 10 an axis, -1 none.
    int m_nHitIndex = -1;
    POINT m_ptAnchor = {0, 0};

private:
    // Derived from the settings by UpdateMapping; never stored.
    int m_nXUnitPixels = 1;
    int m_nYUnitPixels = 1;
    int m_nTickPixels = 0;
    POINT m_ptOffsetPixels = {0, 0};
    POINT m_ptDeviceOrigin = {0, 0};
};
