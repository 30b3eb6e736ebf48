#pragma once
// The base of the analytic curves of a board's coordinate system: an element whose shape is an
// equation in axis units, kept as the cached path of CPgInterface (axis units, one stroke per
// type-0 point). It adds three reserved doubles to every record, samples y = f(x) curves one
// device-pixel column at a time, rotates about the axis origin and hit-tests equation curves.
// It is not a curve itself: the kinds compute their paths. Type and family id 25020.

#include <functional>

#include "Pg/board/PgInterface.h"

class CPgcCoord;

// A sample whose evaluation failed; it maps far outside the board, so clipping breaks the curve.
constexpr double kPgAgFailedValue = 1e300;
// Pixels beyond half the line width that still hit an equation curve.
constexpr int kPgAgHitTolerance = 6;

// How the board maps axis units to device pixels at the current zoom.
struct PgAxisMapping {
    bool operator==(const PgAxisMapping& other) const;
    int ux = 1;           // x unit length in pixels
    int uy = 1;
    double sx = 1.0;      // axis units per x unit length
    double sy = 1.0;
    POINT ptOrigin = {0, 0};
    // The coordinate system's rotation negated, 1/100 degree.
    int nRotation = 0;
    int nViewContext = 0;
    RECT rcDevice = {0, 0, 0, 0};
};

// The axis mapping of the board; FALSE (and a default mapping) without a board, unless a
// preview mapping stands in for the missing board.
BOOL GetAxisMapping(const CPgcCoord* pCoord, PgAxisMapping* pOut);

// While it lives, curves with no board are computed for this mapping on this thread: a curve
// page shown for a host engine has no board, and samples its preview so.
class CPgAgPreviewMapping {
public:
    explicit CPgAgPreviewMapping(const PgAxisMapping& map);
    ~CPgAgPreviewMapping();
    CPgAgPreviewMapping(const CPgAgPreviewMapping&) = delete;
    CPgAgPreviewMapping& operator=(const CPgAgPreviewMapping&) = delete;

private:
    PgAxisMapping m_map;
    const PgAxisMapping* m_pPrevious;
};

// The independent variable of a range in one pixel column i: i * s / u.
struct PgColumnRange {
    int nFirst = 0;
    int nLast = -1;
    int Count() const { return nLast - nFirst + 1; }
};

class CPgAgIFBase : public CPgInterface {
    DECLARE_DYNCREATE(CPgAgIFBase)
    DECLARE_OBJECT_TYPEID(25020)

public:
    CPgAgIFBase() = default;
    CPgAgIFBase(const CPgAgIFBase&) = delete;
    CPgAgIFBase& operator=(const CPgAgIFBase&) = delete;

    int GetFamilyId() const override { return GetTypeId(); }
    BOOL IsAxisCurve() const override { return TRUE; }
    BOOL IsPlaneFigure() const override { return FALSE; }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    void InitFromParams(const PgCreateParams* pParams) override;
    // Re-places the elements that hang on the curve after its path changed: every point on the
    // board attached to this curve is recomputed, and so is every dot element built on it.
    void UpdateConstrainedPoints() override;
    // The sheet of the curve's kind; after OK the curve is recomputed.
    int ShowProperties(int x, int y, UINT nFlags) override;

    const double* GetReservedValues() const { return m_arrReserved; }
    // The path follows the board's current mapping: a zoom, a new unit length or a moved
    // origin since the last computation recomputes it before it is drawn.
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    // The curve's rotation in 0 .. 35999.
    int GetNormalRotation() const;
    // Rotates every path point about the axis origin by the curve's rotation.
    void RotatePathAboutOrigin();
    // Types 1 for every point, 0 for the first.
    void SetSingleStrokeTypes();
    // The pixel columns of [dStart, dEnd] along an axis of unit length u and scale s, limited to
    // the columns that can meet the board rectangle, whatever the zoom.
    static PgColumnRange ColumnsOf(double dStart, double dEnd, int u, double s, const PgAxisMapping& map);
    // Samples f at every column into the path: (t, f(t)) for orientation 0, (f(t), t) otherwise;
    // rotation, types and clipping follow. pValues receives the column values t and returns the
    // values in place (failures as kPgAgFailedValue).
    void SampleColumns(double dStart, double dEnd, int nOrientation,
                       const std::function<void(double* pValues, int nCount)>& evaluate);
    // The equation-curve hit test: -1 when the point (document units) lies within half the line
    // width plus six pixels of f along the dependent axis, else 0.
    int HitTestEquation(POINT pt, int nOrientation, const std::function<double(double)>& f) const;
    // The point in device pixels, rotated back by the curve's and the system's rotation, and
    // the mapping; FALSE when it is outside the hit rectangle or there is no board.
    BOOL PrepareHitPoint(POINT pt, POINT* pDevice, PgAxisMapping* pMap) const;
    // The line width in device pixels, halved, plus the tolerance.
    int HitReach() const;

protected:
    // The kind's own block after the base part, in every record; the base has none. The copy
    // and undo forms are the stream form unless a kind's parts write their own forms there.
    virtual void WriteBlock(CEasyFile* /*pFile*/) const {}
    virtual void ReadBlock(CEasyFile* /*pFile*/) {}
    virtual void WriteCopyBlock(CEasyFile* pFile) { WriteBlock(pFile); }
    virtual void ReadCopyBlock(CEasyFile* pFile, DWORD /*dwFlags*/) { ReadBlock(pFile); }
    virtual void WriteStateBlock(CEasyFile* pFile, int /*nRecordKind*/, BOOL /*bRedo*/) { WriteBlock(pFile); }
    virtual void ReadStateBlock(CEasyFile* pFile, int /*nRecordKind*/, BOOL /*bRedo*/) { ReadBlock(pFile); }
    // What follows reading any record: the curve is recomputed.
    virtual void OnRecordRead() { Recompute(); }
    // What follows an undo or redo step; the same unless a kind says otherwise.
    virtual void OnStateRestored() { OnRecordRead(); }
    // OnStateRestored with the extent and reference point the record held.
    void RecomputeKeepingRecord();
    void WriteReserved(CEasyFile* pFile) const;
    void ReadReserved(CEasyFile* pFile);

    void RefreshPathForMapping();

    double m_arrReserved[3] = {0.0, 0.0, 0.0};
    // The mapping the path was last computed for.
    PgAxisMapping m_computedFor;
};

// A range of the independent variable as records hold it: a flag word, four bytes carried
// unchanged, start and end.
struct PgAgRangeRecord {
    LONG nFlag = 0;
    BYTE reserved[4] = {};
    double dStart = 0.0;
    double dEnd = 0.0;
    // Exchanges the ends when the end lies below the start.
    void Normalise();
};
static_assert(sizeof(PgAgRangeRecord) == 24);
void PgAgWriteRange(CEasyFile* pFile, const PgAgRangeRecord& range);
void PgAgReadRange(CEasyFile* pFile, PgAgRangeRecord* pRange);

// Reads what a record stores as it lies; throws an end-of-file archive exception when short.
void PgAgReadBytes(CEasyFile* pFile, void* pOut, UINT nBytes);
double PgAgReadDouble(CEasyFile* pFile);
void PgAgWriteDouble(CEasyFile* pFile, double d);
// Undo kinds whose undo (10, 11) or redo (9, 11) records carry a curve's own block.
BOOL PgAgBlockInUndo(int nRecordKind);
BOOL PgAgBlockInRedo(int nRecordKind);
// The curve behind a handle when it is an analytic curve, else null.
CPgAgIFBase* PgAgCurveOf(const CPgBase* pHandle);
