#pragma once
// The implementation behind a geometry element's handle: the element's styles, rotation,
// reference point, bounding rectangle, flags and cached drawing path, and the operations every
// element kind answers. It is not a document object: it reaches its document, board and view
// only through its handle (CPgBase). Element kinds derive from it.

#include <vector>

#include "Pg/board/PgAttachRecord.h"
#include "framework/ObjectEx.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

class CDC;
class CDocObject;
class CDocumentSite;
class CEasyFile;
class CPtrArray;
class CUnitMapper;
class CPgBase;
class CPgCollect;
struct PgCreateParams;
struct PgDragRecord;
struct DPOINT;

// Flag bits.
constexpr DWORD kPgEditModeMask = 0xF00;
constexpr DWORD kPgEditMode1 = 0x100;
constexpr DWORD kPgRotatable = 0x1000;
constexpr DWORD kPgRefPointMovable = 0x2000;
constexpr DWORD kPgUserFlag = 0x4000;
constexpr DWORD kPgCornerHandles = 0x10000;
constexpr DWORD kPgEdgeHandles = 0x20000;
constexpr DWORD kPgHidden = 0x10000000;
constexpr DWORD kPgHighlighted = 0x20000000;
constexpr DWORD kPgHitDisabled = 0x40000000;

// Hit codes.
constexpr int kPgHitMiss = 0;
constexpr int kPgHitHandle = 0x1000;
constexpr int kPgHitRotation = 0x2000;
constexpr int kPgHitRefPoint = 0x3000;
constexpr int kPgHitInside = 0x4000;
constexpr int kPgHitFixed = 0x5000;

// Path point types: a point that starts a stroke, and one joined to the previous point.
constexpr BYTE kPgPathMoveTo = 0;
constexpr BYTE kPgPathLineTo = 1;

// The base record of every element: styles, rotation, reference point, bounds, flags.
constexpr UINT kPgBaseRecordSize = 88;

// The family and class ids the board tells element kinds by.
constexpr int kPgFamilyBase = 10020;
constexpr int kPgFamilyPoint = 10100;
constexpr int kPgFamilyLine = 10200;
constexpr int kPgFamilyCircle = 10300;
constexpr int kPgFamilyPolygon = 10400;
constexpr int kPgFamilyTriangle = 10401;
constexpr int kPgFamilyRectangle = 10409;
constexpr int kPgFamilyEllipse = 10500;
constexpr int kPgFamilyFill = 10602;
constexpr int kPgFamilyVariable = 10800;
constexpr int kPgFamilyVector = 10820;

// Coordinates of the document beyond this reach come only from damaged records; they are held
// at it, so that no sum or growth of rectangles overflows.
constexpr LONG kPgCoordinateReach = 20000000;
inline LONG PgClampCoordinate(LONG n)
{
    return n < -kPgCoordinateReach ? -kPgCoordinateReach : (n > kPgCoordinateReach ? kPgCoordinateReach : n);
}
// Whether a stored coordinate lies where a page reaches; a reader that refuses the rest as damage
// asks this.
inline BOOL PgIsCoordinateInReach(long long n)
{
    return n >= -kPgCoordinateReach && n <= kPgCoordinateReach;
}

// A sum of coordinates held within the range of a coordinate.
inline LONG PgSaturate(long long n)
{
    constexpr long long kLeast = -2147483647LL - 1;
    constexpr long long kMost = 2147483647LL;
    return static_cast<LONG>(n < kLeast ? kLeast : (n > kMost ? kMost : n));
}

// The middle of two coordinates, (a + b) / 2 rounded toward zero, without overflowing.
inline LONG PgMid(LONG a, LONG b)
{
    return static_cast<LONG>((static_cast<long long>(a) + b) / 2);
}

struct QLArrow;
// Style item kinds beyond the fill (0), the line colour (1), width (2) and dash type (3).
constexpr int kPgStyleArrows = 4;
constexpr int kPgStyleWholeLine = -1;
// What style item 4 carries: a whole head record for an end, or only its kind byte.
struct PgArrowRequest {
    const QLArrow* pStart = nullptr;
    const QLArrow* pEnd = nullptr;
    BYTE byStartKind = 0;
    BYTE byEndKind = 0;
};

class CPgInterface : public CObjectEx {
    DECLARE_DYNCREATE(CPgInterface)
    DECLARE_OBJECT_TYPEID(10002)

public:
    CPgInterface();
    ~CPgInterface() override;

    // ---- Persistence: the 88-byte base record in every form.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    virtual BOOL LoadFromStream(CEasyFile* pFile);
    virtual BOOL SaveToStream(CEasyFile* pFile);
    // The rest of an old function graph's record (after its id, rectangle, rotation and line
    // style), ending at nEnd; FALSE for a kind that takes no old record.
    virtual BOOL LoadLegacyBody(CEasyFile* /*pFile*/, WORD /*wOldClass*/, ULONGLONG /*nEnd*/) { return FALSE; }
    virtual void SaveForCopy(CEasyFile* pFile);
    virtual void LoadForPaste(CEasyFile* pFile, DWORD dwFlags);
    virtual void SaveUndoState(int nRecordKind);
    virtual void SaveRedoState(int nRecordKind);
    virtual void RestoreUndoState(int nRecordKind);
    virtual void RestoreRedoState(int nRecordKind);
    LONG GetObjectId() const override;

    // ---- Fields.
    virtual int GetRotation() const { return m_nRotation; }
    virtual void SetRotation(int nAngle) { m_nRotation = nAngle; }
    POINT* GetRefPointPtr() { return &m_ptRef; }
    POINT* GetRefPoint(POINT* pOut) const;
    virtual void SetRefPoint(int x, int y) { m_ptRef = POINT{x, y}; }
    virtual void ResetRefPoint();
    LineAttr* GetLineStyle() { return &m_lineStyle; }
    const LineAttr* GetLineStyle() const { return &m_lineStyle; }
    SFillStyle* GetFillStyle() { return &m_fillStyle; }
    const SFillStyle* GetFillStyle() const { return &m_fillStyle; }
    virtual void SetFillStyle(const SFillStyle* pFill) { m_fillStyle = *pFill; }
    RECT* GetBoundRect(RECT* pOut) const;
    const RECT& BoundRect() const { return m_rcBound; }
    virtual void SetBoundRect(int x1, int y1, int x2, int y2);
    RECT* GetHitRect(RECT* pOut) const;
    int GetHitCode() const { return m_nHitCode; }
    int SetHitCode(int nCode) { return m_nHitCode = nCode; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

    // ---- Flags.
    BOOL IsHidden() const { return (m_dwFlags & kPgHidden) != 0; }
    virtual void SetHidden(BOOL bOn);
    BOOL IsHighlighted() const { return (m_dwFlags & kPgHighlighted) != 0; }
    void SetHighlighted(BOOL bOn);
    BOOL IsHitDisabled() const { return (m_dwFlags & kPgHitDisabled) != 0; }
    void SetHitDisabled(BOOL bOn) { SetBit(kPgHitDisabled, bOn); }
    BOOL IsEditMode1() const { return (m_dwFlags & kPgEditModeMask) == kPgEditMode1; }
    BOOL IsDraggableMode() const { return EditMode() == 1 || EditMode() == 2; }
    BOOL IsEditMode3() const { return EditMode() == 3; }
    BOOL IsEditMode4() const { return EditMode() == 4; }
    void SetEditMode1(BOOL bOn) { SetEditMode(1, bOn); }
    void SetEditMode2(BOOL bOn) { SetEditMode(2, bOn); }
    void SetEditMode3(BOOL bOn) { SetEditMode(3, bOn); }
    void SetEditMode4(BOOL bOn) { SetEditMode(4, bOn); }
    BOOL IsRotatable() const { return (m_dwFlags & kPgRotatable) != 0; }
    void SetRotatable(BOOL bOn) { SetBit(kPgRotatable, bOn); }
    BOOL IsRefPointMovable() const { return (m_dwFlags & kPgRefPointMovable) != 0; }
    void SetRefPointMovable(BOOL bOn) { SetBit(kPgRefPointMovable, bOn); }
    BOOL IsUserFlag() const { return (m_dwFlags & kPgUserFlag) != 0; }
    void SetUserFlag(BOOL bOn) { SetBit(kPgUserFlag, bOn); }
    BOOL IsSelected() const { return (m_dwFlags & (kPgCornerHandles | kPgEdgeHandles)) != 0; }
    BOOL IsPartSelected(int nSet) const { return (m_dwFlags & (nSet == 0 ? kPgCornerHandles : kPgEdgeHandles)) != 0; }
    // Mode 0 the corner handles, 2 both sets, any other the edge handles.
    void SetSelectState(int nMode, BOOL bOn);

    // ---- The handle, the board and the document.
    void SetHandle(CPgBase* pHandle) { m_pHandle = pHandle; }
    CPgBase* GetHandle() const { return m_pHandle; }
    CDocObject* GetHandleOwner() const;
    virtual void OnOwnerChanged(CDocObject* /*pOwner*/) {}
    CPgCollect* GetBoard() const;
    CDocumentSite* GetDocument() const;
    int GetBoardViewContext() const;

    // ---- Kind and traits.
    virtual int GetFamilyId() const { return kPgFamilyBase; }
    // The id the board stores the element under and creates it from again: the type id, unless
    // a class answers its base's type id and keeps a class id of its own.
    virtual int GetClassTypeId() const { return GetTypeId(); }
    virtual BOOL IsAreaFigure() const { return FALSE; }
    virtual BOOL IsReservedTrait() const { return FALSE; }
    virtual BOOL IsPlaneFigure() const { return TRUE; }
    virtual BOOL IsTransformSource() const { return FALSE; }
    virtual BOOL IsGeometricFigure() const { return FALSE; }
    virtual BOOL CanCopyAsFree() const { return IsGeometricFigure(); }
    virtual BOOL CanHighlight() const { return TRUE; }
    virtual BOOL IsFrameSizable() const { return TRUE; }
    virtual BOOL IsAxisCurve() const { return FALSE; }
    virtual int GetConnectSides() const { return 15; }
    // Elements that keep a position in axis units (free points) move it when boards merge.
    virtual BOOL KeepsAxisCoordinates() const { return FALSE; }
    virtual void OffsetAxisCoordinates(double /*du*/, double /*dv*/) {}

    // ---- What the variable commands may make of the element.
    // A copy turned about a point, shifted by a vector or scaled: points, lines, circles,
    // polygons and ellipses.
    virtual BOOL CanRotateAboutPoint() const;
    virtual BOOL CanShiftOrScale() const { return CanRotateAboutPoint(); }
    // A track traces the element through copies of its free form.
    virtual BOOL CanLeaveTrack() const { return CanCopyAsFree(); }

    // ---- Construction and dependencies.
    virtual void InitFromParams(const PgCreateParams* pParams);
    virtual BOOL DependsOn(LONG /*nId*/) const { return FALSE; }
    virtual BOOL DependsOnForDelete(LONG nId) const { return DependsOn(nId); }
    virtual BOOL IsAttached() const { return FALSE; }
    // A point that defines the circle or ellipse owning it (a centre, a radius point).
    virtual BOOL IsDefiningPointOfOwner() const { return FALSE; }
    virtual void Recompute();
    virtual void UpdateConstrainedPoints() {}
    // Turns stored parent ids into handles; FALSE when a parent is missing.
    virtual BOOL ResolveParents() { return TRUE; }
    // After every load and paste of its board, once the ids are resolved: an element whose
    // parts follow other elements (the ends of links and tubes) finds those targets again.
    virtual void RelinkEnds() {}
    virtual BOOL IsSameGeometry(CPgBase* /*pOther*/) const { return TRUE; }
    virtual void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly);
    virtual void RecomputeBoundRect();
    virtual void SetShapeRect(int x1, int y1, int x2, int y2) { SetBoundRect(x1, y1, x2, y2); }
    virtual RECT* ComputeExtent(RECT* pOut);
    virtual RECT* GetShapeRect(RECT* pOut) const { return GetBoundRect(pOut); }
    virtual void CollectSubObjects(std::vector<CPgBase*>* /*pHandles*/) {}
    virtual CPgBase* FindSubObjectAt(POINT pt);
    virtual CPgBase* FindSubObjectById(LONG nId);

    // ---- Names.
    CPgBase* GetLabelText(CString& strOut) const;
    virtual void GetDisplayName(CString& strOut) const;
    virtual void GetFamilyName(CString& strOut) const;
    virtual void GetCaption(CString& strOut) const;

    // ---- Interactive creation and properties.
    virtual int OnCreateStart(int /*x*/, int /*y*/, UINT /*nFlags*/) { return 0; }
    virtual int OnCreateMove(int /*x*/, int /*y*/, UINT /*nFlags*/) { return 0; }
    virtual int OnCreateDrag(int /*x*/, int /*y*/, UINT /*nFlags*/) { return 0; }
    virtual int OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/) { return 0; }
    virtual int OnCreateHook() { return 0; }
    virtual int ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/) { return 0; }
    // The element parameter sheet of the dialog library; 0 when cancelled or unavailable.
    virtual int ShowAnimationSheet(void* pRecord, BOOL bNoDialog);
    virtual int ApplySheetSettings(void* pRecord);

    // ---- Moving, rotating, scaling.
    virtual void MoveBy(int dx, int dy);
    virtual void RotateBy(int nAngle, int cx, int cy);
    void RotateTo(int nAngle, int cx, int cy) { RotateBy(nAngle - GetRotation(), cx, cy); }
    virtual void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) {}
    virtual void BeginScale() {}
    virtual void EndScale() {}
    virtual void BeginMove(PgDragRecord* pRecord);
    virtual void MoveStep(PgDragRecord* pRecord);
    virtual void EndMove(PgDragRecord* /*pRecord*/) {}
    virtual void BeginReshape(PgDragRecord* /*pRecord*/) {}
    virtual void ReshapeStep(PgDragRecord* /*pRecord*/) {}
    virtual void EndReshape(PgDragRecord* /*pRecord*/) {}
    virtual void BeginRotate(PgDragRecord* /*pRecord*/) {}
    virtual void RotateStep(PgDragRecord* /*pRecord*/) {}
    virtual void EndRotate(PgDragRecord* /*pRecord*/) {}

    // ---- Hit testing and attachment.
    virtual int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond);
    // The handle a mover of the attach kind hangs on at the point, or null. The target fills the
    // record's position (x, y) with where the mover's attach point goes and, on a rod, the
    // position along it; a null record asks only whether one answers.
    virtual CPgBase* FindAttachTarget(int nMode, POINT pt, GPAttachRecord* pRecord);
    virtual POINT* GetAttachPoint(POINT* pOut) const;
    // The position an attachment of that record has on this target now, for an apparatus that
    // follows it: the record's x and y (and, where the target gives one, its direction) are
    // filled; the element's attach point unless a target computes its own.
    virtual void GetAttachDirection(GPAttachRecord* pRecord) const;
    virtual BOOL GetClipRect(RECT* pOut) const;

    // ---- Styles.
    virtual void SetStyles(const LineAttr* pLine, const SFillStyle* pFill);
    void CopyStylesFrom(CPgBase* pOther);
    // Kind 0 a whole fill record, 1 the line colour, 2 the line width, 3 the dash type; lines
    // also take 4 (PgArrowRequest) and -1 (a whole line style).
    virtual void SetStyleItem(int nKind, const void* pValue);

    // ---- Drawing.
    virtual void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    virtual void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    virtual void DrawControlPoints(CDC* /*pDC*/) {}
    virtual void DrawDragOutline(CDC* /*pDC*/) {}
    virtual void DrawHandles(CDC* pDC);
    void DrawRotationHandle(CDC* pDC, BOOL bHideCentre);
    virtual void DrawPathOutline(CDC* pDC);
    virtual void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) { DrawShape(pDC, pMapper, nFlags); }
    virtual void ComputePath() {}
    void DrawPath(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    void ClipPathToBoard();

    // ---- Text relay and measures.
    virtual int OnTextInput(const WCHAR* /*pszText*/) { return 0; }
    virtual int OnTextKey(UINT /*nKey*/, UINT /*nFlags*/) { return 0; }
    virtual double GetLength() const { return 0.0; }
    virtual double GetPerimeter() const { return 0.0; }
    virtual double GetArea() const { return 0.0; }

    // ---- Path cache, in axis units of the board's coordinate system.
    void AllocPath(int nCount);
    void ResizePath(int nCount);
    void FreePath();
    int GetPathCount() const { return m_nPathCount; }
    DPOINT* GetPathPoints() const { return m_pPathPoints; }
    BYTE* GetPathTypes() const { return m_pPathTypes; }
    // New arrays holding the element's path for intersections (the caller frees both with
    // FreePathCopy): the cached path here, a path of their own for shapes that keep none. Null,
    // null and 0 when there is no path.
    virtual void CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const;
    static void FreePathCopy(DPOINT*& pPoints, BYTE*& pTypes);

protected:
    // Shows the filled sheet record with the caption; on OK the record's target element (this
    // one when none is named) applies it and its answer is returned, else 0.
    int RunAnimationSheet(void* pRecord, const char* pszCaption);
    // The sheet of an element that filled its own part of the record: the label part is
    // filled here; with the fill-only flag the answer is 1 and no sheet is shown.
    int ShowFilledSheet(void* pRecord, BOOL bFillOnly, const char* pszCaption);
    void WriteBaseRecord(CEasyFile* pFile) const;
    void ReadBaseRecord(CEasyFile* pFile);
    int EditMode() const { return static_cast<int>((m_dwFlags & kPgEditModeMask) >> 8); }
    void SetEditMode(int nMode, BOOL bOn);
    void SetBit(DWORD dwBit, BOOL bOn);

    LineAttr m_lineStyle;
    SFillStyle m_fillStyle{kFillNone, 0, 0, -1};
    int m_nRotation = 0;
    POINT m_ptRef = {0, 0};
    // Kept normalised.
    RECT m_rcBound = {0, 0, 0, 0};
    DWORD m_dwFlags = 0;
    CPgBase* m_pHandle = nullptr;   // the owning handle
    int m_nHitCode = 0;
    RECT m_rcSaved = {0, 0, 0, 0};

private:
    // Allocated and freed together; both null while the count is 0.
    int m_nPathCount = 0;
    DPOINT* m_pPathPoints = nullptr;
    BYTE* m_pPathTypes = nullptr;
};
