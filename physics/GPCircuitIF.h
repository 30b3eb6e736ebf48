#pragma once
// The circuit connection piece: a row of terminals on the left and one on the right, each joined
// by a stub to a vertical bus (variant 0: one bus; variant 1: a bus per row joined by a stepped
// bridge), with a dot where a stub meets the bus. The terminals are child points that wires
// attach to. The layout is kept unrotated; the rotation turns it about the centre of the
// terminal bounds. Type id 13115.

#include "Pg/board/GPIFBase.h"
#include "graphics/LineAttr.h"

constexpr int kCircuitMostTerminals = 15;
constexpr int kCircuitTerminalSlots = 16;
constexpr BYTE kCircuitSingleBus = 0;
constexpr BYTE kCircuitBridge = 1;
// The first version word whose records carry the wire style after the layout block.
constexpr DWORD kCircuitVersionWithWireStyle = 0x301;

// The 284-byte layout block the records carry.
struct SCircuitLayout {
    BYTE byVariant = kCircuitSingleBus;
    BYTE reserved[3] = {0, 0, 0};
    LONG nLeft = 1;
    LONG nRight = 1;
    POINT left[kCircuitTerminalSlots] = {};
    POINT right[kCircuitTerminalSlots] = {};
    // B1 = (X1, Y1) and, in variant 1, B2 = (X2, Y2).
    POINT bus1 = {0, 0};
    POINT bus2 = {0, 0};
};
static_assert(sizeof(SCircuitLayout) == 284, "the circuit layout travels as a 284-byte block");

class CGPCircuitIF : public CGPIFBase {
    DECLARE_DYNCREATE(CGPCircuitIF)
    DECLARE_OBJECT_TYPEID(13115)

public:
    static constexpr UINT kLayoutBlockSize = 284;

    CGPCircuitIF();

    int GetFamilyId() const override { return 12991; }
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override;
    void EndScale() override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawControlPoints(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The smallest rectangle of the used terminals of both rows (of one row: bLeft/bRight).
    static RECT GetTerminalBounds(const SCircuitLayout& layout, BOOL bLeft = TRUE, BOOL bRight = TRUE);
    RECT* GetTerminalBounds(RECT* pOut) const;
    // Terminals and bus points in the rectangle from the creation start to the current point.
    void LayoutTerminals(int x1, int y1, int x2, int y2);
    // The bridge heights from the rows, and the child points on the turned terminals.
    void UpdateTerminalPoints();
    // The wires and dots of a layout (document or device units), turned by the rotation.
    void DrawWires(CDC* pDC, const SCircuitLayout& layout, BOOL bPlain) const;
    // 1 when the point (in the unrotated layout) lies on a wire.
    BOOL HitTestWires(POINT pt) const;

    const SCircuitLayout& GetLayout() const { return m_layout; }
    // A row's count held within what the row holds: 1 to 15.
    static int UsedCount(LONG nCount);
    LineAttr* GetWireStyle() { return &m_wireStyle; }

private:
    // The wires as segments and the dots, of a layout; before any turn.
    static void CollectWires(const SCircuitLayout& layout, std::vector<POINT>* pSegments, std::vector<POINT>* pDots);
    void SaveLayout();
    POINT GetCentre() const;
    double GetRadians() const;
    // The layout in device units of the board's view.
    SCircuitLayout DeviceLayout() const;
    void OffsetLayout(SCircuitLayout* pLayout, long long dx, long long dy) const;
    void WriteOwnData(CEasyFile* pFile) const;
    // The whole own record is read and checked before anything changes.
    void ReadOwnData(CEasyFile* pFile, BOOL bWithWireStyle);
    BOOL StreamHasWireStyle() const;
    static BOOL JournalsOwnData(int nRecordKind, BOOL bRedo);

    SCircuitLayout m_layout;
    SCircuitLayout m_savedLayout;
    POINT m_ptSavedCentre = {0, 0};
    POINT m_ptCreationStart = {0, 0};
    int m_nSavedRotation = 0;
    RECT m_rcSavedBounds = {0, 0, 0, 0};
    LineAttr m_wireStyle;
};
