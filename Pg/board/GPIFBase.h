#pragma once
// The base of the chemistry and physics apparatus on a board: a fixed number of child points
// (the terminals that wires, tubes and link lines attach to), which move with the apparatus,
// and an attachment to a point of another element that the apparatus hangs on and snaps to
// while it is dragged. The apparatus classes set the child count and the attach kind and call
// these operations from their own. Type id 12991.

#include <array>
#include <vector>

#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "platform/gdi/GdiObject.h"


class CGPIFBase : public CPgInterface, public CPgApparatusSite {
    DECLARE_DYNCREATE(CGPIFBase)
    DECLARE_OBJECT_TYPEID(12991)

public:
    CGPIFBase() = default;
    ~CGPIFBase() override;
    CGPIFBase(const CGPIFBase&) = delete;
    CGPIFBase& operator=(const CGPIFBase&) = delete;

    int GetChildCount() const { return m_nChildCount; }
    // The apparatus class sets the count before InitFromParams.
    void SetChildCount(int nCount) { m_nChildCount = nCount; }
    CPgInterface* GetChildPoint(int nIndex) const;
    GPAttachRecord* GetAttachRecord() { return &m_attach; }
    // The apparatus's own four-int32 frame (left, top, right, bottom; a wall's two end points),
    // as stored, not normalised. The base has none and gives its bounding rectangle.
    virtual RECT* GetFrameRect(RECT* pOut) const;
    // The hit region rebuilt from the element's drag outline drawn as a path on the DC (the
    // view's tracking context when null, a memory context without a view), in device pixels.
    // A cache: never stored.
    void UpdateHitRegionFromOutline(CDC* pDC);
    // Empty until the first rebuild, and again once released.
    const CRgn& GetHitRegion() const { return m_rgnHit; }
    void ReleaseHitRegion()
    {
        m_rgnHit.DeleteObject();
        m_arrHitPathPoints.clear();
        m_arrHitPathTypes.clear();
    }
    CPgBase* GetAttachedPoint() const { return m_pAttachedPoint; }
    const GPAttachRecord& AttachRecord() const { return m_attach; }
    virtual void AttachTo(CPgBase* pPoint, const GPAttachRecord& record);

    // ---- CPgApparatusSite
    BOOL IsApparatusAttached() const override { return IsAttached(); }
    LONG GetAttachedPointId() const override { return m_nAttachedPointId; }
    void ClearAttachment() override;
    void Reattach() override;

    // ---- Drags, called from the apparatus's own BeginMove, MoveStep and EndMove.
    int BeginAttachDrag(PgDragRecord* pRecord);
    // Nonzero when the step snapped the apparatus onto a point; else it moves freely.
    int SnapAttachment(PgDragRecord* pRecord);
    int RedrawAttachment(PgDragRecord* pRecord);
    // A move by (dx, dy) played as one programmatic drag through the element's own BeginMove,
    // MoveStep and EndMove.
    void PlayProgrammaticMove(int dx, int dy);
    // The journal stream a class block goes into or comes from for the record kind: the undo
    // stream for a delete and a change, the redo stream for an insert and a change; null for
    // the other kinds or without a journal.
    CEasyFile* GetBlockJournal(int nRecordKind, BOOL bRedo) const;

    // An attached apparatus moves so that its attach point lies where its target puts the
    // attachment now; FALSE (and nothing moves) when it hangs on nothing.
    BOOL FollowAttachTarget();

    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL IsAttached() const override { return m_byAttached == 1; }
    BOOL ResolveParents() override;
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // The figure the hit region is made of, drawn into an open path; the drag outline unless a
    // class has a region of its own.
    virtual void DrawHitPath(CDC* pDC) { DrawDragOutline(pDC); }
    BOOL IsAttachDragOff(const PgDragRecord* pRecord) const;
    void MarkAttachPoint() const;

private:
    enum class ChildForm { Stream, Copy, Undo, Redo };
    void DeleteChildren();
    void CreateChildren(int nCount);
    // The child count that a record names; a count below 0 or beyond the bytes left is damage.
    int ReadChildCount(CEasyFile* pFile) const;
    void WriteChildren(CEasyFile* pFile, ChildForm form, int nRecordKind);
    void ReadChildren(CEasyFile* pFile, ChildForm form, int nRecordKind, DWORD dwFlags);
    void WriteAttachment(CEasyFile* pFile) const;
    void ReadAttachment(CEasyFile* pFile);
    BOOL JournalsChildren(int nRecordKind, BOOL bRedo) const;
    void SaveJournal(int nRecordKind, BOOL bRedo);
    void RestoreJournal(int nRecordKind, BOOL bRedo);

    CRgn m_rgnHit;
    // The path the hit region was made from.
    std::vector<POINT> m_arrHitPathPoints;
    std::vector<BYTE> m_arrHitPathTypes;
    int m_nChildCount = 0;
    std::vector<CPgBase*> m_arrChildren;   // owned: destroyed with the apparatus
    BYTE m_byAttached = 0;
    // Kept while a drag passes through the detached state, to find the point again.
    LONG m_nAttachedPointId = -1;
    CPgBase* m_pAttachedPoint = nullptr;   // link: resolved after a load
    GPAttachRecord m_attach = {};
    CPgBase* m_pPreviousPoint = nullptr;   // link: the point the current drag began on
    POINT m_ptDragStartAttach = {0, 0};
};

// Constants of the apparatus drawing that other subsystems ask for.
// The half side in pixels of the handle square of the drawing helpers.
int GetHandleSquareHalfSize();
SIZE* GetSmallMarkSize(SIZE* pOut);
SIZE* GetLargeMarkSize(SIZE* pOut);
