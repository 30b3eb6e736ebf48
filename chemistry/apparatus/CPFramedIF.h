#pragma once
// The contract every framed chemistry apparatus follows: a frame of four corners that stays a
// rectangle turned by the element's rotation, the creation drag, the nine frame handles, uniform
// scaling, rotation, the hit order, the drawing pipeline on the upright frame, the style items,
// the class block of every stream form and the property sheet. It is not an apparatus of its
// own: each class gives its default size, its outlines, its style records and its fields.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Pg/board/GPIFBase.h"
#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

struct ApparatusDefaults;
class CAttribSheetDlg;
class CEasyFile;
class CPropertyPage;

// Bits of the apparatus flags byte.
constexpr BYTE kCPFlagLiquid = 0x01;
constexpr BYTE kCPFlagPolish = 0x02;
// The class block's head: flags, variant, two reserved bytes and the eight corner words.
constexpr UINT kCPFrameHeadSize = 36;

// One outline point: fractions of the upright frame's width and height added to P0, and the
// PolyDraw type (6 move to, 2 line to, 4 Bezier point).
struct CPOutlinePoint {
    double f;
    double k;
    BYTE byType;
};
constexpr BYTE kCPMoveTo = 6;
constexpr BYTE kCPLineTo = 2;
constexpr BYTE kCPBezierTo = 4;
// A height fraction that stands for the frame's own bottom edge, for the classes whose
// drawing height is not the frame's.
constexpr double kCPFrameBottom = 1.0e9;

// The frame as drawn: the device corners turned upright about device P0, and the turn back.
struct CPUprightFrame {
    POINT p0 = {0, 0};
    int nWidth = 0;
    // The height the fractions measure; the frame's own height unless a class says otherwise.
    int nHeight = 0;
    int nFrameHeight = 0;
    // Radians the drawn points are turned by about p0.
    double dAngle = 0.0;
};

// The frame's four document corners as drawn through the board's view context: device P0, the
// upright width and height, and the angle that turns the upright points back.
CPUprightFrame UprightFrameOf(const POINT frame[4], int nRotation, int nContext);
// The document point at fractions (f, k) of the frame turned upright about P0, turned back.
POINT FramePointOf(const POINT frame[4], int nRotation, double f, double k);
// Appends the table's points on the upright frame, turned back for drawing.
void EmitFramePoints(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount,
                     std::vector<POINT>& points, std::vector<BYTE>& types);
// A rotation reduced into 0..35999.
int ReduceApparatusAngle(long long nAngle);

// A style record of a class in declaration order, for the block, Draw's mask adaptation and the
// sheet.
struct CPStyleRecord {
    enum class Kind { Line, Fill, Border };
    Kind kind;
    void* pRecord;
};

// The style records in order as raw records, and read back into copies: lines into lines, fills
// and borders into fills; a short record throws before the records change. Put writes the
// copies into the records.
void WriteStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records);
void ReadStyleRecords(CEasyFile* pFile, const std::vector<CPStyleRecord>& records, std::vector<LineAttr>& lines,
                      std::vector<SFillBorder>& fills);
void PutStyleRecordCopies(const std::vector<CPStyleRecord>& records, const std::vector<LineAttr>& lines,
                          const std::vector<SFillBorder>& fills);
// A liquid's surface line between the two ends, in the default line style of the liquid's
// colour, scaled by the view.
void DrawLiquidSurface(CDC* pDC, POINT ptLeft, POINT ptRight, COLORREF crLiquid);
// The figure stroked in the line style, or with the DC's pen (the XOR outline) when none.
void StrokeOrTraceFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                         const LineAttr* pStyle);
// The eight outer squares of the frame's 3 x 3 handle grid, in the board's conversion.
void DrawFrameHandleSquares(CDC* pDC, const POINT frame[4], int nContext);

// Style item nKind (0 a fill, 1 the line colour, 2 its width, 3 its dash kind, -1 a whole line)
// applied to an apparatus's main records; a null record takes nothing.
void ApplyApparatusStyleItem(LineAttr* pLine, SFillStyle* pFill, int nKind, const void* pValue);
// Runs the drawing with every record adapted to the mask render mode, and puts the records back.
void DrawWithMaskRecords(const std::vector<CPStyleRecord>& records, const std::function<void()>& fnDraw);

class CCPFramedIF : public CGPIFBase {
    DECLARE_DYNAMIC(CCPFramedIF)

public:
    CCPFramedIF() = default;
    ~CCPFramedIF() override;

    int GetFamilyId() const override { return CGPIFBase::kTypeId; }
    BYTE GetApparatusFlags() const { return m_byApparatusFlags; }
    void SetApparatusFlags(BYTE byFlags) { m_byApparatusFlags = byFlags; }
    BYTE GetVariant() const { return m_byVariant; }
    const POINT* GetFrame() const { return m_frame.data(); }
    void SetFrame(const POINT frame[4]);

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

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

    RECT* ComputeExtent(RECT* pOut) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawPathOutline(CDC* pDC) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The sheet's line and fill pages, kept alive by the caller's list.
    using CPSheetPages = std::vector<std::unique_ptr<CPropertyPage>>;
    static void AddLinePage(CAttribSheetDlg& sheet, CPSheetPages& pages, LineAttr* pLine, UINT nCaptionId);
    static void AddFillPage(CAttribSheetDlg& sheet, CPSheetPages& pages, SFillStyle* pFill, SFillBorder* pBorder,
                            UINT nCaptionId);

    // The body as a region in device pixels, relative to the DC's viewport origin (the view's
    // tracking DC, or a scratch DC, when none is given); FALSE when the body gives none.
    BOOL RebuildHitRegion(CDC* pDC);
    const CRgn& GetHitRegion() const { return m_hitRegion; }

    // ---- Shared with the apparatus that keep a frame of their own (the lamps).
    // The saved points scaled by the width ratio of the two rectangles, the same factor for both
    // axes, into pOut; FALSE (and nothing written) when the old width is 0.
    static BOOL ScalePointsUniformly(const RECT& rcSource, const RECT& rcTarget, const POINT* pSaved, POINT* pOut,
                                     int nCount);
    // The region of one closed figure on the DC (a scratch DC when none), relative to its
    // viewport origin; FALSE when the figure gives none.
    static BOOL FigureToRegion(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types, CRgn* pOut);
    // The DC a figure's region is made on: the given one, else the view's tracking DC, else the
    // scratch DC made compatible; nullptr when none can be had.
    static CDC* FigureDC(CDC* pDC, CDC& scratch);
    static void DrawFigure(CDC* pDC, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                           const LineAttr* pStyle);

protected:
    // ---- What each class gives.
    // The size a plain click creates, in 1/100 mm.
    virtual SIZE GetDefaultSize() const = 0;
    // Whether a creation drag large enough is drawn once more at the release point.
    virtual BOOL RedragsAtRelease() const { return FALSE; }
    // Whether the records carry the apparatus part (child points and attachment) after the
    // element's base record; a class that never attaches and has no terminals writes only the
    // base record before its block.
    virtual BOOL HasApparatusPart() const { return TRUE; }
    // The number of kinds the variant byte chooses among; 1 for a class without variants.
    virtual int GetKindCount() const { return 1; }
    // The body is the union of closed figures, each its own path, for the hit region and the
    // body fill; FALSE past the last figure.
    virtual BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const = 0;
    // The figures the outline strokes, one after the other, on the upright frame.
    virtual void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const = 0;
    // Every style record in declaration order; the first line and the first fill are the ones
    // style items 1-3 and 0 set, unless a class says otherwise.
    virtual std::vector<CPStyleRecord> GetStyleRecords() = 0;
    virtual LineAttr* GetMainLineRecord();
    virtual SFillStyle* GetMainFillRecord();
    // The class's scalar fields after the frame, written and read raw.
    virtual void WriteClassFields(CEasyFile* /*pFile*/) const {}
    virtual void ReadClassFields(CEasyFile* /*pFile*/) {}
    // The class's own defaults after the document's (flags and style records already set).
    virtual void ApplyDefaults(const ApparatusDefaults& defaults) = 0;
    // Hits beyond the body (a thin part tested as a segment); 0 for none.
    virtual int HitTestExtras(POINT /*pt*/) { return 0; }
    // Class handles tested before the frame handles, and after them; 0 for none.
    virtual int HitTestClassHandles(POINT /*pt*/) { return 0; }
    virtual int HitTestLateHandles(POINT /*pt*/) { return 0; }
    // The sheet's pages before and after the rotation page, with their captions; flagCopies[i]
    // is the copy of flag bit i that a check page edits, and ApplySheetFlags turns the copies
    // back into the flags on OK.
    static constexpr int kCPFlagCopies = 3;
    virtual void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) = 0;
    virtual void AddPagesAfterRotation(CAttribSheetDlg& /*sheet*/, CPSheetPages& /*pages*/,
                                       int /*flagCopies*/[kCPFlagCopies])
    {
    }
    virtual void ApplySheetFlags(const int flagCopies[kCPFlagCopies]);
    // Check items (two unless a class offers fewer), each bound to an int the caller keeps.
    static void AddCheckPage(CAttribSheetDlg& sheet, CPSheetPages& pages, const UINT itemIds[2], int* targets[2],
                             UINT nCaptionId, int nItems = 2);

    // ---- What the classes use.
    // A class whose second byte holds a fixed value of its own sets it at creation.
    void SetVariantByte(BYTE byVariant) { m_byVariant = byVariant; }
    // A class without variants keeps the byte as a reserved one and knows every value.
    BOOL IsKnownVariant() const { return GetKindCount() <= 1 || m_byVariant < GetKindCount(); }
    CPUprightFrame GetUprightFrame() const;
    static void EmitPoints(const CPUprightFrame& frame, const CPOutlinePoint* pTable, int nCount,
                           std::vector<POINT>& points, std::vector<BYTE>& types)
    {
        EmitFramePoints(frame, pTable, nCount, points, types);
    }
    template <size_t N>
    static void EmitPoints(const CPUprightFrame& frame, const CPOutlinePoint (&table)[N], std::vector<POINT>& points,
                           std::vector<BYTE>& types)
    {
        EmitPoints(frame, table, static_cast<int>(N), points, types);
    }
    // A document point turned upright about P0, offset there, turned back.
    POINT FramePointInDoc(double f, double k) const;
    // The framed drawing: the body region rebuilt on the DC and filled, the outline stroked,
    // then the base's child points.
    void DrawFramedShape(CDC* pDC, CUnitMapper* pMapper, int nFlags, const SFillStyle* pFill, const LineAttr* pLine);
    void DrawShapeEnd(CDC* pDC, CUnitMapper* pMapper, int nFlags) { CGPIFBase::DrawShape(pDC, pMapper, nFlags); }
    const POINT* GetSavedFrame() const { return m_savedFrame.data(); }
    // The reshape step of the classes whose bounding rectangle follows only at the end of the
    // track: the dragged handle moves the corners alone.
    void ReshapeCornersOnly(const PgDragRecord* pRecord);
    // The corners alone; the bounding rectangle stays until the caller recomputes it.
    void SetFrameOnly(const POINT frame[4])
    {
        for (size_t i = 0; i < m_frame.size(); ++i)
            m_frame[i] = frame[i];
    }

private:
    void WriteClassBlock(CEasyFile* pFile);
    void ReadClassBlock(CEasyFile* pFile);
    void SaveBlockJournal(int nRecordKind, BOOL bRedo);
    void RestoreBlockJournal(int nRecordKind, BOOL bRedo);
    void StepCorners(SIZE szStep);

    BYTE m_byApparatusFlags = 0;
    BYTE m_byVariant = 0;
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 2> m_arrReserved = {0, 0};
    std::array<POINT, 4> m_frame = {};
    // Meaningful between the begin and the end of a scale, reshape or rotate track.
    std::array<POINT, 4> m_savedFrame = {};
    int m_nRotationAtBegin = 0;
    CRgn m_hitRegion;
    // What m_hitRegion was made from; null while it stands for nothing.
    std::optional<FigureRegionKey> m_hitRegionKey;
};
