#pragma once
// The base of every object that lies on a page: text frames and texts, formulas, pictures,
// groups, tables, boards, structures, apparatus and the page containers themselves. It holds
// the object id, the state and capability bits, the page index, the rotation centre and angle
// and the bounds, answers the creation and id messages, and gives working defaults for the
// selection frame and handles, their hit tests and the object's 78-byte common record in its
// archive, stream, state and undo forms. It draws nothing itself: every visible class
// overrides Draw.
//
// Coordinates are document units (1/1024 inch from the page's top-left corner); angles are in
// 1/100 degree.

#include "framework/DocObject.h"
#include "platform/base/Rect.h"

class CDC;
class CPageInfo;
class CUnitMapper;
class CView;

// State flags.
constexpr UINT kObjStateNormal = 0x1;
constexpr UINT kObjStateSelected = 0x2;
constexpr UINT kObjStateGroupNormal = 0x10;   // the state group: at most one of 0x10..0x100
constexpr UINT kObjStateGroup = 0x1F0;
constexpr UINT kObjStateEdgesOnly = 0x1000;   // hit only near the edges
constexpr UINT kObjStateTextFrame = 0x10000;
constexpr UINT kObjStateLocked = 0x20000;     // content locked against typing and pasting
constexpr UINT kObjStateDefined = 0x311F3;
constexpr UINT kObjStateInitial = 0x11;

// Capabilities: bits 0..8 the resize handles, 9..17 the rotate-mode handles.
constexpr UINT kObjCapsInitial = 0x7FFFF;
constexpr UINT kObjCapsTextFrame = 511;
constexpr UINT kObjCapsCentreOnEdge = 0x10;   // an edge hit reports the centre-handle code
constexpr UINT kObjCapsRotateBase = 9;
constexpr UINT kObjCapsRotatable = 0x28A00;   // the four corner rotate handles

// Hit codes of HitTestHandles.
constexpr int kHitMiss = 0;
constexpr int kHitFrameEdge = 0x10000000;
constexpr int kHitResizeStep = 0x00100000;
constexpr int kHitRotateStep = 0x01000000;
constexpr int kHitHandleDisabled = 0x20000000;
// HitTestHandles flag: an edge hit always means moving.
constexpr UINT kHitFlagEdgeMoves = 0x4;

// The handle size in device pixels that hit tests and the selection use.
constexpr int kSelectionHandlePixels = 16;
// The cursor GetCursorForPoint answers by default.
constexpr int kDefaultObjectCursor = 30;
// The kind GetClassTypeId and GetBaseTypeId answer for drawable objects.
constexpr int kClassTypeDrawable = 9998;
// Undo record kinds whose restore keeps the page index and value A.
constexpr int kUndoKindKeepPage2 = 2;
constexpr int kUndoKindKeepPage9 = 9;

// The bytes of the common record.
constexpr UINT kDrawableRecordSize = 78;

// GetSizeInfo: width and height in 1/100 mm, angle in 1/100 degree within 0..35999.
struct OBJSIZEINFO {
    int cx = 0;
    int cy = 0;
    int nAngle = 0;
};

class CDrawableObj : public CDocObject {
    DECLARE_DYNCREATE(CDrawableObj)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    CDrawableObj() = default;
    ~CDrawableObj() override = default;

    // CObjectEx and CDocObject operations.
    LONG GetObjectId() const override { return m_nObjectId; }
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    int GetClassTypeId() const override { return kClassTypeDrawable; }
    int GetBaseTypeId() const override { return kClassTypeDrawable; }

    // Pages and layout.
    virtual int GetPageCount() { return 1; }
    // Page containers return the page's record.
    virtual CPageInfo* GetPageLayout(int /*nPageIndex*/) { return nullptr; }
    virtual BOOL AcceptsTextFormat() { return FALSE; }
    virtual void ImportDocTables(void* /*pSourceTables*/) {}
    virtual void OnContentChanged(CDrawableObj* /*pChild*/) {}
    virtual void ResetEditState() {}
    virtual void AfterLoad() {}
    virtual void RecalcLayout() {}
    virtual void SelectElementsInRect(const RECT* /*pRect*/) {}
    virtual void SetPageIndex(int nPageIndex) { m_nPageIndex = nPageIndex; }
    virtual void SetBounds(int nLeft, int nTop, int nRight, int nBottom);
    virtual void SetSelected(BOOL bSelected);
    virtual void GetSizeInfo(OBJSIZEINFO* pInfo);
    virtual void GetActiveBounds(RECT* pRect) { *pRect = m_rcBounds; }
    virtual BOOL AreAllElementsPlain() { return FALSE; }

    // Input; FALSE means not handled.
    virtual BOOL OnLButtonDown(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnLButtonUp(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnLButtonDblClk(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnMouseMove(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnRButtonDown(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnRButtonUp(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnRButtonDblClk(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual int BeginDrawing(WPARAM, LPARAM, LPARAM) { return 0; }
    virtual int TrackDrawing(WPARAM, LPARAM, LPARAM) { return 0; }
    virtual int EndDrawing(WPARAM, LPARAM, LPARAM) { return 0; }
    virtual int CompleteDrawing(WPARAM, LPARAM, LPARAM) { return 0; }
    virtual BOOL OnKeyDown(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnKeyUp(WPARAM, LPARAM, LPARAM) { return FALSE; }
    virtual BOOL OnChar(UINT /*nChar*/) { return FALSE; }
    virtual BOOL InsertText(const WCHAR* /*pszText*/, int /*nCount*/) { return FALSE; }
    virtual BOOL EditDrawingProperties() { return FALSE; }
    virtual void ApplyFormat(LPARAM /*lFormat*/) {}

    // Geometry.
    virtual void UpdateBounds();
    virtual void PlaceInRect(RECT rc);
    virtual void SetSize(int cx, int cy);
    // Does nothing here: every class that can move overrides it.
    virtual void OffsetBy(int /*dx*/, int /*dy*/) {}
    virtual void TransformPoints(WPARAM, LPARAM, LPARAM) {}
    virtual void RotateBy(WPARAM, LPARAM, LPARAM) {}
    virtual void ShearBy(WPARAM, LPARAM, LPARAM, LPARAM, LPARAM) {}
    virtual void GetShearAnchor(POINT* pAnchor, LPARAM /*lParam*/) { *pAnchor = POINT{0, 0}; }
    virtual void BeginMoveTrack(LPARAM) {}
    virtual void TrackMove(LPARAM) {}
    virtual void EndMoveTrack(LPARAM) {}
    virtual void BeginResizeTrack(LPARAM) {}
    virtual void TrackResize(LPARAM) {}
    virtual void EndResizeTrack(LPARAM) {}
    virtual void BeginRotateTrack(LPARAM) {}
    virtual void TrackRotate(LPARAM) {}
    virtual void EndRotateTrack(LPARAM) {}
    virtual void BeginShearTrack(LPARAM) {}
    virtual void TrackShear(LPARAM) {}
    virtual void EndShearTrack(LPARAM) {}
    virtual void GetBounds(RECT* pRect) { *pRect = m_rcBounds; }
    virtual void Relayout() {}

    // Hit tests; points are document units of the object's page.
    virtual int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0);
    virtual int HitTestChildren(WPARAM, LPARAM, LPARAM) { return 0; }
    virtual int HitTestContent(WPARAM, LPARAM) { return 0; }
    virtual BOOL HitTestPoint(const POINT* pPoint, int nTolerance);
    virtual BOOL HitTestFrameEdges(const POINT* pPoint, UINT nFlags);
    virtual BOOL IsInsideRect(const RECT* pRect);
    virtual BOOL IntersectsRect(const RECT* pRect);
    // The cursor index the selection tool shows over the point; -1 means no preference.
    virtual int GetCursorForPoint(POINT /*point*/) { return kDefaultObjectCursor; }

    // Drawing.
    virtual void DrawForOutput(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    virtual void Draw(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    virtual void DrawToDevice(WPARAM, LPARAM, LPARAM) {}
    virtual void DrawTrackingOutline(WPARAM, LPARAM, LPARAM) {}
    virtual void DrawSelectionHandles(CDC* pDC, LPARAM lUnused1 = 0, LPARAM lUnused2 = 0);
    virtual void DrawSelectionFrame(CDC* pDC, LPARAM lUnused1 = 0, LPARAM lUnused2 = 0);
    virtual void ResetTracking() {}
    virtual CDrawableObj* FindDescendantById(LONG /*nId*/) { return nullptr; }
    // An object that holds inner objects (a geometry board) answers with the topmost one at
    // the page point; null when none is there or the object holds none.
    virtual CDrawableObj* FindInnerObjectAt(POINT /*pt*/) { return nullptr; }

    // The common record in the journals. Derived classes' undo entry points pick the
    // document's journal stream, call these for the base fields and then add their own.
    virtual void WriteUndoState(CEasyFile* pFile, int nUnused);
    // The redo journal's twin of WriteUndoState.
    virtual void WriteRedoState(CEasyFile* pFile, int nUnused);
    // Record kinds 2 and 9 keep the current page index and value A.
    virtual void ReadUndoState(CEasyFile* pFile, int nRecordKind);
    virtual void ReadRedoState(CEasyFile* pFile, int nUnused);

    // The archive form of a plain text frame; only the slide-layer text frame writes anything
    // other than its own Save here.
    [[nodiscard]] virtual BOOL SaveAsTextFrame(CArchive& ar) { return Save(ar); }

    // Changes state flags; returns the bits that changed.
    UINT ModifyFlags(UINT nValue, UINT nMask);

    // Tells every view of the document but pSender that this object changed (hint 11).
    void UpdateViewsForObject(CView* pSender);
    // Tells every view of the document but pSender about pHint (hint 12).
    void UpdateAllViews(CObject* pHint, CView* pSender);
    // The colour's index in the document's colour table, appended there when bAdd is set;
    // -1 when the table lacks it and bAdd is not set, or when the object has no document.
    int FindOrAddDocColor(COLORREF color, BOOL bAdd);

    UINT GetStateFlags() const { return m_nStateFlags; }
    UINT GetCapabilities() const { return m_nCapabilities; }
    void SetCapabilities(UINT nCapabilities) { m_nCapabilities = nCapabilities; }
    int GetPageIndex() const { return m_nPageIndex; }
    BOOL IsSelected() const { return (m_nStateFlags & kObjStateSelected) != 0 ? TRUE : FALSE; }
    const RECT& GetBoundsRect() const { return m_rcBounds; }
    const RECT& GetSecondRect() const { return m_rcSecond; }
    POINT GetRotationCentre() const { return m_ptRotationCentre; }
    void SetRotationCentre(POINT pt) { m_ptRotationCentre = pt; }
    int GetRotationAngle() const { return m_nRotationAngle; }
    void SetRotationAngle(int nAngle) { m_nRotationAngle = nAngle; }
    CDrawableObj* GetActiveChild() const { return m_pActiveChild; }
    void SetActiveChild(CDrawableObj* pChild)
    {
        m_pActiveChild = pChild;
        m_pLinkedObject = pChild;
    }
    void SetObjectIdDirect(LONG nId) { m_nObjectId = nId; }
    // The distance from the object's bottom up to its baseline (value D).
    LONG GetBaselineOffset() const { return m_nValueD; }
    void SetBaselineOffset(LONG nOffset) { m_nValueD = nOffset; }

protected:
    // Message 1: binds the object to the record's document; -1 when the record names none.
    LONG OnCreate(LPARAM lParam);
    // Message 1300: takes a new id from the document; -1 (the document is loading) keeps it.
    LONG OnNewObjectId();

    // The selection handle size in document units along x at the active view's zoom.
    static int GetHandleLength();
    // Whether a stored object id applies: only while the document is opened, saved or
    // journaled (load mode 1), or when the object has no document to draw ids from.
    BOOL AppliesStoredId() const;

    // The record in table order, and back. bKeepPage keeps page index and value A; bKeepId
    // keeps the object id.
    void PackRecord(BYTE* pRecord) const;
    void UnpackRecord(const BYTE* pRecord, BOOL bKeepId, BOOL bKeepPage);
    void ReadRecordFromStream(CEasyFile* pFile, BOOL bKeepId, BOOL bKeepPage);
    BOOL IsCompatibilityBlockDue() const;

    // The active child receives editing input; the same link is kept as the linked object.
    CDrawableObj* m_pActiveChild = nullptr;
    LONG m_nObjectId = -1;
    UINT m_nStateFlags = kObjStateInitial;
    UINT m_nCapabilities = kObjCapsInitial;
    int m_nPageIndex = 0;
    // Value A, value B, point C, value D and the second rectangle belong to derived classes;
    // the base only stores and restores them. Texts keep their baseline descent in value D.
    LONG m_nValueA = -1;
    short m_nValueB = 0;
    POINT m_ptValueC = {0, 0};
    POINT m_ptRotationCentre = {0, 0};
    int m_nRotationAngle = 0;
    LONG m_nValueD = 0;
    RECT m_rcBounds = {0, 0, 0, 0};
    RECT m_rcSecond = {0, 0, 0, 0};
    // Neither set nor stored by the base.
    LONG m_nReserved = 0;
};
