#pragma once
// The gas generator: a funnel whose long stem reaches through a body of two globes, a side
// outlet with a stopper, a delivery tube and a stopcock, a stoppered drain, granules on the
// waist and liquid in the funnel and the lower globe. Not rotatable and not framed: its
// geometry is an axis-aligned rectangle whose drawn width is tied to its height, two liquid
// levels and the delivery tube's length and radius. Type id 17000.

#include <array>

#include "Pg/board/GPIFBase.h"
#include "platform/gdi/GdiObject.h"

class CCPProducerIF : public CGPIFBase {
    DECLARE_DYNCREATE(CCPProducerIF)
    DECLARE_OBJECT_TYPEID(17000)

public:
    static constexpr BYTE kFlagLiquid = 0x01;
    static constexpr BYTE kFlagPolish = 0x02;
    static constexpr BYTE kFlagDrainStopper = 0x04;
    // The hit codes of the handles.
    static constexpr int kHandleTopLeft = 256;
    static constexpr int kHandleTopRight = 768;
    static constexpr int kHandleBottomRight = 1792;
    static constexpr int kHandleBottomLeft = 2304;
    static constexpr int kHandleFunnelLevel = 16;
    static constexpr int kHandleBodyLevel = 32;
    static constexpr int kHandleTubeEnd = 55;
    static constexpr UINT kBlockSize = 48;
    static constexpr double kLeastBodyLevel = 0.37;

    CCPProducerIF() = default;
    ~CCPProducerIF() override;
    CCPProducerIF(const CCPProducerIF&) = delete;
    CCPProducerIF& operator=(const CCPProducerIF&) = delete;

    int GetFamilyId() const override { return CGPIFBase::kTypeId; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    BOOL IsTubeShown() const { return m_byShowTube != 0; }
    BOOL AreParticlesShown() const { return m_byShowParticles != 0; }
    const RECT& GetFrame() const { return m_rcFrame; }
    int GetTubeRadius() const { return m_nTubeRadius; }
    int GetTubeLength() const { return m_nTubeLength; }
    void SetTubeLength(int nLength)
    {
        m_nTubeLength = nLength;
        RecomputeBoundRect();
    }
    double GetFunnelLevel() const { return m_dFunnelLevel; }
    double GetBodyLevel() const { return m_dBodyLevel; }
    void SetLevels(double dFunnel, double dBody);
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetLiquidFill() const { return m_liquidFill; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetParticleFill() const { return m_particleFill; }
    // The level handles and the tube end, in document units.
    POINT GetFunnelLevelHandle() const;
    POINT GetBodyLevelHandle() const;
    POINT GetTubeEnd() const;

    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;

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
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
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

    // The union of the body and funnel outlines in device pixels, relative to the DC's viewport
    // origin (the tracking DC or a scratch DC when none); FALSE when the outlines give none.
    BOOL RebuildHitRegion(CDC* pDC);
    const CRgn& GetProducerRegion() const { return m_hitRegion; }

private:
    // The body as drawn: the device frame, normalised, and the drawn width 0.53 H.
    struct DeviceFrame {
        RECT rc = {0, 0, 0, 0};
        int nHeight = 0;
        double dWidth = 0.0;
        POINT At(double fx, double fy) const;
    };
    DeviceFrame GetDeviceFrame() const;
    // The delivery tube's bend and end, in the units of the frame given.
    struct TubeGeometry {
        POINT ptBend = {0, 0};
        POINT ptEnd = {0, 0};
    };
    static TubeGeometry GetTubeGeometry(const DeviceFrame& frame, int nRadius, int nLength);
    void GetHandlePoints(POINT handles[8]) const;
    void EmitTube(const DeviceFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types,
                  std::vector<POINT>* pBoreAndCircles) const;
    void DrawTube(CDC* pDC, const DeviceFrame& frame, BOOL bPlain) const;
    // The body's and the funnel's outlines as regions on the DC; FALSE when neither gives one.
    BOOL BuildOutlineRegions(CDC* pDC, const DeviceFrame& frame, CRgn* pBody, CRgn* pFunnel) const;
    void UniteOutlineRegions(const CRgn& body, const CRgn& funnel);
    void DrawLiquid(CDC* pDC, const DeviceFrame& frame, const CRgn& body, const CRgn& funnel);
    void DrawSurfaceLines(CDC* pDC, const DeviceFrame& frame, const LineAttr* pStyle, BOOL bPlain);
    void DrawGranules(CDC* pDC, const DeviceFrame& frame, const CRgn& body);
    void DrawSmallPieces(CDC* pDC, const DeviceFrame& frame);
    void WriteBlock(CEasyFile* pFile) const;
    void ReadBlock(CEasyFile* pFile);
    void SaveBlockJournal(int nRecordKind, BOOL bRedo);
    void RestoreBlockJournal(int nRecordKind, BOOL bRedo);
    // A level drag by the pointer's y: the fraction of the height from the top, or nothing on a
    // generator of no height.
    BOOL LevelAt(LONG y, double* pLevel) const;

    BYTE m_byApparatusFlags = 0;
    BYTE m_byShowTube = 1;
    BYTE m_byShowParticles = 1;
    // Written as 0 for new elements and as read for loaded ones: byte 3 and bytes 28-31.
    BYTE m_byPadFlags = 0;
    std::array<BYTE, 4> m_arrPadTube = {0, 0, 0, 0};
    RECT m_rcFrame = {0, 0, 0, 0};
    int m_nTubeRadius = 100;   // 1/100 mm
    int m_nTubeLength = 350;
    double m_dFunnelLevel = 0.3;
    double m_dBodyLevel = 0.9;
    // Meaningful between the begin and the end of a scale track.
    std::array<POINT, 2> m_savedFrame = {};
    CRgn m_hitRegion;
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_liquidFill{0, 0, 0, -1};
    SFillStyle m_particleFill{0, 0, 0, -1};
    SFillStyle m_plugFill{0, 0, 0, -1};
    SFillBorder m_liquidBorder;
};
