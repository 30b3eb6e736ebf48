#pragma once
// The two heating apparatus: the alcohol lamp and the blast burner. Unlike the framed apparatus
// it keeps an upright frame rectangle whose width follows its height by a fixed ratio, is never
// turned, shows its alcohol up to a level the user drags, and offers the top of its wick (or of
// its burner tube) as the connection point a flame snaps onto.

#include <array>
#include <optional>
#include <vector>

#include "Pg/board/GPIFBase.h"
#include "chemistry/apparatus/FigureRegionCache.h"
#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

struct CPOutlinePoint;

class CCPLampIF : public CGPIFBase {
    DECLARE_DYNCREATE(CCPLampIF)
    DECLARE_OBJECT_TYPEID(17015)

public:
    enum LampKind : BYTE { kAlcoholLamp = 0, kBlastBurner = 1 };
    // The hit code of the level handle.
    static constexpr int kLevelHandle = 0x10;

    CCPLampIF() = default;
    ~CCPLampIF() override;
    CCPLampIF(const CCPLampIF&) = delete;
    CCPLampIF& operator=(const CCPLampIF&) = delete;

    int GetFamilyId() const override { return CGPIFBase::kTypeId; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    void SetApparatusFlags(BYTE byFlags) { m_byApparatusFlags = byFlags; }
    BYTE GetVariant() const { return m_byVariant; }
    const RECT& GetLampFrame() const { return m_frameRect; }
    void SetLampFrame(const RECT& rc);
    double GetLevelRatio() const { return m_dLevelRatio; }
    double GetAspectRatio() const { return m_dAspectRatio; }
    const SFillStyle& GetLiquidFill() const { return m_liquidFill; }
    const SFillStyle& GetWickFill() const { return m_wickFill; }
    const LineAttr& GetWickStyle() const { return m_wickStyle; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    // The level handle in page units: it stays on the lamp wherever the lamp stands.
    POINT GetLevelHandle() const;
    // The top of the wick or of the burner tube, in page units.
    POINT GetFlamePoint() const;
    RECT* GetFrameRect(RECT* pOut) const override;

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    RECT* ComputeExtent(RECT* pOut) override;

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void Recompute() override { (void)FollowAttachTarget(); }

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    CPgBase* FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord) override;
    POINT* GetAttachPoint(POINT* pOut) const override;
    void GetAttachDirection(GPAttachRecord* pRecord) const override;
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

    // The body as a region in device pixels, relative to the DC's viewport origin (the view's
    // tracking DC, or a scratch DC, when none is given); FALSE for a kind the class does not know.
    BOOL RebuildHitRegion(CDC* pDC);
    const CRgn& GetLampRegion() const { return m_hitRegion; }

private:
    // The frame in device pixels: left, top, the height and the width that the height and the
    // aspect ratio give.
    struct DeviceFrame {
        LONG left = 0;
        LONG top = 0;
        LONG nHeight = 0;
        double dWidth = 0.0;
    };
    BOOL IsKnownKind() const { return m_byVariant <= kBlastBurner; }
    DeviceFrame GetDeviceFrame() const;
    static void EmitPath(const DeviceFrame& frame, const CPOutlinePoint* pTable, int nCount, std::vector<POINT>& points,
                         std::vector<BYTE>& types);
    // The lamp's body or the burner's reservoir, the figure the alcohol fills.
    void EmitVessel(const DeviceFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    void DrawParts(CDC* pDC, const DeviceFrame& frame, BOOL bOutlineOnly);
    void FillAlcohol(CDC* pDC, const DeviceFrame& frame);
    void DrawSurfaceLine(CDC* pDC, const DeviceFrame& frame, const LineAttr* pStyle);
    void WriteBlock(CEasyFile* pFile) const;
    void ReadBlock(CEasyFile* pFile);
    void SaveBlockJournal(int nRecordKind, BOOL bRedo);
    void RestoreBlockJournal(int nRecordKind, BOOL bRedo);
    void StepFrame(SIZE szStep);

    BYTE m_byApparatusFlags = 0;
    BYTE m_byVariant = 0;
    // The reserved bytes of the block: written as 0 for new lamps and as read for loaded ones.
    std::array<BYTE, 7> m_arrReservedAfterFlags = {};
    std::array<BYTE, 3> m_arrReservedAfterVariant = {};
    std::array<BYTE, 4> m_arrReservedAfterFrame = {};
    RECT m_frameRect = {0, 0, 0, 0};
    double m_dLevelRatio = 0.0;
    double m_dAspectRatio = 1.0;
    // Meaningful between BeginScale and EndScale.
    RECT m_savedFrame = {0, 0, 0, 0};
    CRgn m_hitRegion;
    // What m_hitRegion was made from; empty while it stands for nothing.
    std::optional<FigureRegionKey> m_hitRegionKey;
    // The wick's and the alcohol's regions, kept while their figures stay.
    CFigureRegionCache m_fillRegions;
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    LineAttr m_wickStyle;
    SFillStyle m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
    SFillStyle m_liquidFill = SFillStyle(kFillSolid, 0, 0, -1);
    SFillBorder m_liquidBorder;
    SFillStyle m_wickFill = SFillStyle(kFillSolid, 0, 0, -1);
};
