#pragma once
// The glass vessels: one apparatus class drawing thirteen kinds (test tube, beaker, flasks, gas
// jar, measuring cylinder, connecting tube, funnels, water trough) from one record. Unlike the
// framed apparatus, a vessel keeps its frame as an axis-aligned rectangle, stored as dragged,
// plus the element's rotation; the kinds differ only in their outlines, decorations and size
// limits.

#include <array>
#include <memory>

#include "Pg/board/GPIFBase.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

struct VesselShape;

enum class VesselKind : BYTE {
    TestTube = 0,
    Beaker = 1,
    ConicalFlask = 2,
    GasJar = 3,
    RoundFlask = 4,
    FlatFlask = 5,
    DistillingFlask = 6,
    MeasuringCylinder = 7,
    ConnectingTube = 8,
    Funnel = 9,
    LongNeckFunnel = 10,
    BulbFunnel = 11,
    WaterTrough = 12,
};
constexpr int kVesselKindCount = 13;

// Bits of the apparatus flags byte.
constexpr BYTE kVesselLiquid = 0x01;
constexpr BYTE kVesselPolish = 0x02;
constexpr BYTE kVesselStopper = 0x04;
// The class block after the apparatus base: the 24-byte head, the seven records, the flags word.
constexpr UINT kVesselHeadSize = 24;
constexpr UINT kVesselBlockSize = 224;

class CVesselDrawCache;
struct VesselLiquid;
class CRgn;

class CCPBeakerIF : public CGPIFBase {
    DECLARE_DYNCREATE(CCPBeakerIF)
    DECLARE_OBJECT_TYPEID(17045)

public:
    // The liquid surface handle; 1..8 are the frame's corners and side middles.
    static constexpr int kLiquidHandle = 0;
    static constexpr int kHandleCount = 9;

    CCPBeakerIF();
    ~CCPBeakerIF() override;
    CCPBeakerIF(const CCPBeakerIF&) = delete;
    CCPBeakerIF& operator=(const CCPBeakerIF&) = delete;

    BYTE GetVariant() const { return m_byVariant; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    void SetApparatusFlags(BYTE byFlags) { m_byApparatusFlags = byFlags; }
    const RECT& GetFrameRectStored() const { return m_frameRect; }
    void SetFrameRectStored(const RECT& rc);
    RECT* GetFrameRect(RECT* pOut) const override;
    int GetLevelPercent() const { return m_nLevelPercent; }
    void SetLevelPercent(int nLevel) { m_nLevelPercent = nLevel; }
    int GetVesselFlags() const { return m_nVesselFlags; }
    // The neck byte, -128..127.
    int GetNeckPercent() const { return static_cast<signed char>((static_cast<DWORD>(m_nVesselFlags) >> 24) & 0xFF); }
    void SetNeckPercent(int nValue);
    void SetRatioSense(BOOL bLeastRatio);
    double GetSizeRatio() const { return m_dSizeRatio; }
    const POINT& GetHandlePoint(int nIndex) const { return m_handlePoints[static_cast<size_t>(nIndex)]; }
    const RECT& GetRegionBox() const { return m_regionBox; }
    BOOL IsKnownKind() const { return m_byVariant < kVesselKindCount; }

    LineAttr& OutlineStyle() { return m_outlineStyle; }
    LineAttr& PolishStyle() { return m_polishStyle; }
    LineAttr& PlugLineStyle() { return m_plugLineStyle; }
    SFillStyle& BackgroundFill() { return m_backgroundFill; }
    SFillStyle& LiquidFill() { return m_liquidFill; }
    SFillBorder& LiquidBorder() { return m_liquidBorder; }
    SFillStyle& PlugFill() { return m_plugFill; }

    int GetFamilyId() const override { return CGPIFBase::kTypeId; }
    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    RECT* ComputeExtent(RECT* pOut) override;

    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void MoveBy(int dx, int dy) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawPathOutline(CDC* pDC) override { DrawDragOutline(pDC); }
    int ShowProperties(int x, int y, UINT nFlags) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    void RecomputeHandles();
    // The first handle within the hit tolerance of the point, in index order; -1 for none.
    int FindHandle(POINT pt) const;
    void SetSizeDefaults();
    // The default creation size of a kind, in 1/100 mm.
    static SIZE GetDefaultSize(BYTE byVariant);

    // The vessel's shape on a frame (device or document units, as stored: the drag direction
    // chooses the mirroring), before any rotation; FALSE when the kind is unknown or the frame
    // breaks the kind's size guard.
    BOOL BuildShape(const RECT& rcFrame, VesselShape* pShape) const;

private:
    BOOL IsSizeAllowed(LONG nWidth, LONG nHeight) const;
    BOOL IsFarFromBounds(POINT pt) const;
    RECT GetDeviceFrame() const;
    // The shape on the device frame, turned by the rotation.
    BOOL BuildDeviceShape(const RECT& rcDevice, VesselShape* pShape) const;
    BOOL GetViewRegionBox(RECT* pBox) const;
    // The variant's drawing on a device frame; outline only draws plain strokes with the DC's pen.
    void DrawVessel(CDC* pDC, const RECT& rcDevice, BOOL bOutlineOnly);
    POINT DrawLiquid(CDC* pDC, CRgn& region, int nLevel);
    void DrawLiquidBorder(CDC* pDC, VesselLiquid& liquid);
    void DrawStopper(CDC* pDC, const VesselShape& shape, BOOL bOutlineOnly);
    BOOL HitTestOutline(POINT pt) const;
    void WriteBlock(CEasyFile* pFile) const;
    void ReadBlock(CEasyFile* pFile);
    void SaveBlockJournal(int nRecordKind, BOOL bRedo);
    void RestoreBlockJournal(int nRecordKind, BOOL bRedo);

    BYTE m_byVariant = 0;
    BYTE m_byApparatusFlags = 0;
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 2> m_arrReserved = {0, 0};
    RECT m_frameRect = {0, 0, 0, 0};
    int m_nLevelPercent = 20;
    int m_nVesselFlags = 0;
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    LineAttr m_plugLineStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_liquidFill{0, 0, 0, -1};
    SFillBorder m_liquidBorder;
    SFillStyle m_plugFill{0, 0, 0, -1};
    std::array<POINT, kHandleCount> m_handlePoints = {};
    std::array<POINT, 4> m_reshapeCorners = {};
    RECT m_rotateStartFrame = {0, 0, 0, 0};
    int m_nRotateStartAngle = 0;
    RECT m_savedFrame = {0, 0, 0, 0};
    // Device box of the vessel region of the last drawing, or of the view's at a level drag.
    RECT m_regionBox = {0, 0, 0, 0};
    double m_dSizeRatio = 1.0;
    // The shape and region of the last drawing, each kept while what it was made from is unchanged.
    std::unique_ptr<CVesselDrawCache> m_pDrawCache;
};
