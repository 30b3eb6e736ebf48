#pragma once
// Bezier curves on a board. Their control points come in triples, one per anchor: in-handle,
// anchor, out-handle; anchor k is point 3k + 1, and segment k runs from anchor point 3k + 1
// to 3k + 4. The first in-handle and the last out-handle move with their anchors but are never
// drawn, marked or hit. The base (10630) keeps the points and draws, hits and measures them;
// the free curve (10631) owns them, is drawn click by click and is reshaped point by point.

#include <array>

#include "Pg/shapes/PgCurvePointOwner.h"
#include "Pg/board/PgInterface.h"

constexpr int kPgBezierMostPoints = 252;
constexpr int kPgBezierFamily = 10630;

class CPgBezierIFBase : public CPgInterface {
    DECLARE_DYNCREATE(CPgBezierIFBase)
    DECLARE_OBJECT_TYPEID(10630)

public:
    // The base record, then u16 owns points and u16 count.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    int GetFamilyId() const override { return kPgBezierFamily; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    // The points 1 ... count - 2.
    RECT* ComputeExtent(RECT* pOut) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    void GetDisplayName(CString& strOut) const override;
    // The line, rotation and read-only length pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    // Millimetres, or axis units on a board with a coordinate system; 0 without a segment.
    double GetLength() const override;
    // Whole 1/100 mm; 0 without a segment.
    int GetLengthHiMetric() const;

    int GetCount() const { return m_nCount; }
    BOOL OwnsPoints() const { return m_nOwns == 1; }
    CPgBase* GetPointHandle(int i) const { return m_apPoints[static_cast<size_t>(i)]; }
    // The document positions of all count points.
    void GetControlPoints(POINT* pOut) const;
    POINT PointPos(int i) const;

protected:
    // The u16 owns points and count, written and read; a count beyond the slots fails the load.
    void WriteCurveHead(CEasyFile* pFile) const;
    // The curve goes into the undo side with a delete or a change, into the redo side with an
    // insert or a change.
    static BOOL CarriesCurve(int nRecordKind, BOOL bRedo);
    void ReadCurveHead(CEasyFile* pFile);
    void SetPointPos(int i, POINT pt);
    // The device positions of all count points.
    void GetDevicePoints(POINT* pOut) const;

    std::array<CPgBase*, kPgBezierMostPoints> m_apPoints = {};
    WORD m_nCount = 0;
    WORD m_nOwns = 0;
};

class CPgBezierIF : public CPgBezierIFBase, public CPgCurvePointOwner {
    DECLARE_DYNCREATE(CPgBezierIF)
    DECLARE_OBJECT_TYPEID(10631)

public:
    CPgBezierIF() = default;
    ~CPgBezierIF() override;
    CPgBezierIF(const CPgBezierIF&) = delete;
    CPgBezierIF& operator=(const CPgBezierIF&) = delete;

    // The head, then the count points in their handles' forms.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The curve's own points: count of them, or the free curve's room when count is 0.
    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;

    // Click by click: each press adds an anchor, a drag with the button pulls its handles, the
    // next segment follows the pointer, a click on the last anchor or a right press ends it.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateMove(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginScale() override { SavePoints(); }
    void EndScale() override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SavePoints(); }
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    BOOL GrabControlPoint(const CPgBase* pPoint) override;
    int GetCreationState() const { return m_nCreationState; }

protected:
    void CreatePoints(int nCount);
    void DeletePoints();
    void SavePoints();
    void SetAnchorHandles(POINT pt);
    void WritePoints(CEasyFile* pFile, int nRecordKind, BOOL bRedo) const;
    void ReadPoints(CEasyFile* pFile, int nRecordKind, BOOL bRedo);
    // The creation feedback on the tracking display: what is drawn is kept, so that drawing
    // it again erases it and nothing stays behind.
    void ShowFeedback(int nOutlineCount, BOOL bTangent);
    void EraseFeedback();
    void DrawMarkers(int h);

    std::array<POINT, kPgBezierMostPoints> m_arrSaved = {};
    RECT m_rcSaved = {0, 0, 0, 0};
    double m_dSavedAspect = 1.0;
    // 0 a handle being dragged, 1 the next segment follows the pointer, 2 just released, 10 done.
    int m_nCreationState = 0;
    double m_dOppositeDistance = 0.0;

private:
    struct Feedback {
        BOOL bShown = FALSE;
        std::vector<POINT> arrOutline;   // device points: start, then three per segment
        POINT tangent[2] = {};
        BOOL bTangent = FALSE;
        POINT firstTangent[2] = {};
        BOOL bFirstTangent = FALSE;
    };
    void DrawFeedback(const Feedback& feedback) const;
    Feedback m_feedback;
    int m_nMarked = -1;   // the hit code whose markers are shown; -1 none
};
