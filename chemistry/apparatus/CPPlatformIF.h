#pragma once
// The iron stand: a heavy base plate with a vertical iron rod standing on it. Not rotatable and
// not framed: its geometry is the axis-aligned base rectangle and three numbers for the rod,
// with handles of its own. Iron clamps and rings hang on its rod (attach kind 2): the stand
// answers their attach search and tells where an attachment lies on the rod now.

#include <array>

#include "Pg/board/GPIFBase.h"
#include "chemistry/apparatus/FigureRegionCache.h"

class CAttribSheetDlg;
struct DPOINT;

class CCPPlatformIF : public CGPIFBase {
    DECLARE_DYNCREATE(CCPPlatformIF)
    DECLARE_OBJECT_TYPEID(17070)

public:
    // The hit codes of the stand's handles, in handle order, and of the rod itself.
    static constexpr int kHandleTopLeft = 256;
    static constexpr int kHandleRodTop = 38;
    static constexpr int kHandleTopRight = 768;
    static constexpr int kHandleRodWidth = 40;
    static constexpr int kHandleBaseTop = 48;
    static constexpr int kHandleBaseRight = 51;
    static constexpr int kHandleBottomLeft = 1792;
    static constexpr int kHandleBottomRight = 2304;
    static constexpr int kHitRod = 55;
    static constexpr int kHandleCount = 8;
    static constexpr UINT kBlockSize = 40;

    CCPPlatformIF() = default;
    CCPPlatformIF(const CCPPlatformIF&) = delete;
    CCPPlatformIF& operator=(const CCPPlatformIF&) = delete;

    int GetFamilyId() const override { return CGPIFBase::kTypeId; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    const RECT& GetBaseRect() const { return m_rcBase; }
    double GetRodPosition() const { return m_dRodPosition; }
    int GetRodHeight() const { return m_nRodHeight; }
    int GetRodHalfWidth() const { return m_nRodHalfWidth; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBaseFill() const { return m_baseFill; }
    const SFillStyle& GetRodFill() const { return m_rodFill; }
    void SetRodFill(const SFillStyle& fill) { m_rodFill = fill; }
    // The rod's axis in document units: its top and its foot on the base.
    POINT GetRodTop() const;
    POINT GetRodFoot() const;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    CPgBase* FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord) override;
    void GetAttachDirection(GPAttachRecord* pRecord) const override;

    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    void EndRotate(PgDragRecord* pRecord) override;

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    void DrawHitPath(CDC* pDC) override;

private:
    // The stand as drawn: the base in device pixels, normalised, and the rod's device sizes.
    struct DeviceGeometry {
        RECT rcBase = {0, 0, 0, 0};
        int nWidth = 0;
        int nHeight = 0;
        int nRodHeight = 0;
        int nRodHalfWidth = 0;
        double dAxis = 0.0;
    };
    DeviceGeometry GetDeviceGeometry() const;
    void EmitBaseOutline(const DeviceGeometry& g, POINT points[13], BYTE types[13]) const;
    void GetHandlePoints(POINT handles[kHandleCount]) const;
    void DrawRod(CDC* pDC, const DeviceGeometry& g);
    void FillPolygonAt(CDC* pDC, size_t nSlot, const POINT* pPoints, int nCount, const SFillStyle* pFill);
    void WriteBlock(CEasyFile* pFile) const;
    void ReadBlock(CEasyFile* pFile);
    void SaveBlockJournal(int nRecordKind, BOOL bRedo);
    void RestoreBlockJournal(int nRecordKind, BOOL bRedo);

    BYTE m_byApparatusFlags = 0;
    // Written as 0 for new elements and as read for loaded ones: bytes 1-3 and 20-23.
    std::array<BYTE, 3> m_arrPadFlags = {0, 0, 0};
    std::array<BYTE, 4> m_arrPadRect = {0, 0, 0, 0};
    RECT m_rcBase = {0, 0, 0, 0};
    double m_dRodPosition = 0.2;
    int m_nRodHeight = 0;
    int m_nRodHalfWidth = 0;
    // Meaningful between the begin and the end of a scale or reshape track.
    std::array<POINT, 4> m_savedFrame = {};
    double m_dReshapeRatio = 0.0;
    int m_nSavedRodHeight = 0;
    LineAttr m_outlineStyle;
    SFillStyle m_baseFill{0, 0, 0, -1};
    SFillStyle m_rodFill{0, 0, 0, -1};
    // The rod's and the collar's regions, kept while their outlines stay.
    CFigureRegionCache m_fillRegions;
};
