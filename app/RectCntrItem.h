#pragma once
// An embedded or linked OLE object on a page is two objects: the platform's client item,
// CQXOleCntrItem, and the drawable CRectCntrItem (type 9010) that places it on a page like any
// other object (selection, moving, sizing, z-order, undo) and carries the item's stored form in
// its own record, so that the item travels with the page, the clipboard and the undo journal.
// No OLE server runs here: the stored form goes back exactly as it was read, the object draws
// as a frame with its name, and opening it reports that the object cannot be created.

#include <memory>
#include <vector>

#include "framework/DrawableObj.h"
#include "platform/ui/OleClientItem.h"
#include "slides/PageOleItem.h"

class CEasyFile;
class CRectCntrItem;
class CUndoRedo;

// The display name of the object ("嵌入对象").
constexpr UINT IDS_EMBEDDED_OBJECT = 1858;
// What opening an item answers ("建立对象失败。请确认该对象已被注册入系统。").
constexpr UINT IDS_OLE_CREATE_FAILED = 102;
// The undo record that covers one in-place editing of the item.
constexpr int kUndoKindOleEdit = 20;

class CQXOleCntrItem : public COleClientItem {
    DECLARE_DYNAMIC(CQXOleCntrItem)

public:
    explicit CQXOleCntrItem(COleDocument* pContainerDoc = nullptr) : COleClientItem(pContainerDoc) {}

    CRectCntrItem* GetOwner() const { return m_pOwner; }
    void SetOwner(CRectCntrItem* pOwner) { m_pOwner = pOwner; }

    // Every verb reports through the host that the object cannot be created here.
    BOOL DoVerb(LONG nVerb, CView* pView) override;
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    BOOL OnChangeItemPosition(const RECT& rcPosition) override;
    // Without an owner (10, 10, 210, 210); otherwise the owner's bounds in the active view's
    // client pixels.
    void OnGetItemPosition(RECT& rcPosition) override;

private:
    CRectCntrItem* m_pOwner = nullptr;   // link: the owner owns this item
};

class CRectCntrItem : public CDrawableObj, public CPageOleObject {
    DECLARE_DYNCREATE(CRectCntrItem)
    DECLARE_OBJECT_TYPEID(9010)

public:
    CRectCntrItem();
    ~CRectCntrItem() override;
    CRectCntrItem(const CRectCntrItem&) = delete;
    CRectCntrItem& operator=(const CRectCntrItem&) = delete;

    CQXOleCntrItem* GetItem() const { return m_pItem.get(); }
    // Takes the item and becomes its owner; the earlier item is deleted.
    void AttachItem(std::unique_ptr<CQXOleCntrItem> pItem);
    BOOL IsActivated() const { return m_bActivated != 0; }
    BOOL IsChanged() const { return m_bChanged != 0; }

    // ---- The page container's side
    void LinkItem(void* pItem) override;
    SIZE GetItemExtent() const override;
    void ShowItem(LONG nVerb) override;

    // ---- What the item reports
    // Code 4 with 4 (now UI-active) opens the kind-20 record; code 0 marks a change; code 2
    // (closed) keeps the record only when the item changed.
    void OnItemChange(int nCode, DWORD dwParam);
    // The item's new place in device pixels; no wider than three quarters of the page.
    void SetPositionFromItem(const RECT& rcDevice);

    // ---- Records: the common record, then the item's stored form. In a page's stream the
    // stored form runs to the end of the entry and is written back byte for byte; the copy
    // and journal states carry it with its length.
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Drawing and geometry
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    void GetDisplayName(CString& strName) const override;
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    void OffsetBy(int dx, int dy) override;
    void TrackMove(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override { TrackResize(lRecord); }
    BOOL HitTestPoint(const POINT* pPoint, int nTolerance) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;

private:
    void WriteItem(CEasyFile* pFile) const;
    void ReadItem(CEasyFile* pFile);
    CUndoRedo* GetJournal() const;

    std::unique_ptr<CQXOleCntrItem> m_pItem;
    // The bounds when a resize track began.
    RECT m_rcSaved = {0, 0, 0, 0};
    // The item is UI-active and a kind-20 record is open.
    int32_t m_bActivated = 0;
    // The item reported a change while active.
    int32_t m_bChanged = 0;
};
