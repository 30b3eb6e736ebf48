#pragma once
// A group of drawables of one page that draws, moves, sizes, selects and saves them as one
// object. The group owns its children; their parent is the group's own parent (the page
// container), not the group. Groups nest: a child may be another group. The group is not a
// container the page's lookups walk into, except through FindDescendantById.

#include <vector>

#include "framework/DrawableObj.h"
#include "slides/PageGroup.h"

class CArchive;
class CEasyFile;

// Display name ("组合对象").
constexpr UINT IDS_GROUP_OBJECT = 1857;
// A new group's capabilities: the four corner handles and the centre.
constexpr UINT kGroupCapsInitial = 341;
// The answer of a hit on a child: move the group.
constexpr int kHitGroupMove = 0x500000;
// The answer of a hit on a group the view does not report selected.
constexpr int kHitGroupNotSelected = -1;
// The stored form of the old function graph, read as a geometry board.
constexpr WORD kTypeIdLegacyGraphRecord = 28000;
constexpr WORD kTypeIdGeometryBoardRecord = 10000;

class CGroupObj : public CDrawableObj, public CPageGroupChildren {
    DECLARE_DYNCREATE(CGroupObj)
    DECLARE_OBJECT_TYPEID(9000)

public:
    CGroupObj();
    // Deletes every child.
    ~CGroupObj() override;
    CGroupObj(const CGroupObj&) = delete;
    CGroupObj& operator=(const CGroupObj&) = delete;

    // The stored forms (GroupObjStream.cpp).
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    // A child length that points outside the data left throws CArchiveException; the group
    // then keeps none of what it read.
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    // A group keeps no field form: its record goes through the stream form.
    void WriteState(CEasyFile* /*pFile*/) override {}
    void ReadState(CEasyFile* /*pFile*/, void* /*pContext*/) override {}
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    void GetDisplayName(CString& strName) const override;
    void SetPageIndex(int nPageIndex) override;
    void SetSelected(BOOL bSelected) override;
    // (flags, x, y): the first child hit takes the double click; 0 on a handle of the group.
    BOOL OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y) override;
    void OffsetBy(int dx, int dy) override;
    void TransformPoints(WPARAM wCode, LPARAM dx, LPARAM dy) override;
    void BeginMoveTrack(LPARAM lDrag) override;
    void TrackMove(LPARAM lDrag) override;
    void EndMoveTrack(LPARAM lDrag) override;
    void BeginResizeTrack(LPARAM lDrag) override;
    void TrackResize(LPARAM lDrag) override;
    void EndResizeTrack(LPARAM lDrag) override;
    void GetBounds(RECT* pRect) override;
    void UpdateBounds() override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lTolerance = 0) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void ResetTracking() override;
    CDrawableObj* FindDescendantById(LONG nId) override;

    // Appends the drawables and narrows the capabilities to what every child allows.
    void AddChildren(const std::vector<CDrawableObj*>& arrChildren) override;
    std::vector<CDrawableObj*> TakeChildren() override;
    void GetChildIds(CIntArray* pIds) const override;

    int GetChildCount() const { return static_cast<int>(m_arrChildren.size()); }
    CDrawableObj* GetChild(int nIndex) const { return m_arrChildren[static_cast<size_t>(nIndex)]; }

private:
    void DestroyChildren();
    void SaveChildEntry(CEasyFile* pFile, CDrawableObj* pChild);
    CDrawableObj* LoadChildEntry(CEasyFile* pFile);
    CDrawableObj* LoadKnownChild(CEasyFile* pFile, WORD wTypeId, LONG nStoredId, ULONGLONG nEnd,
                                 BOOL bLegacyGraph = FALSE);
    CDrawableObj* MakeStandIn(CEasyFile* pFile, WORD wTypeId, const RECT& rcBounds, const RECT& rcSecond,
                              LONG nStoredId, ULONGLONG nStart, ULONGLONG nEnd);
    BOOL SaveWholeRecord(CEasyFile* pFile);
    void LoadWholeRecord(CEasyFile* pFile);

    std::vector<CDrawableObj*> m_arrChildren;   // owned: deleted in the destructor
};
