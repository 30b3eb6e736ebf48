#pragma once
// COleClientItem: an embedded or linked item of an OLE document. No OLE server runs on this
// platform, so an item never opens: it keeps the bytes it was stored with and gives them back
// unchanged, knows the extent it was given, and every verb answers that it cannot be opened.
// COleException is the error the OLE calls raise.

#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class COleDocument;
class CView;

// The general failure of an OLE call.
constexpr HRESULT kOleErrorFail = static_cast<HRESULT>(0x80004005u);

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)

public:
    explicit COleException(HRESULT sc) : m_sc(sc) {}
    HRESULT m_sc;
};
[[noreturn]] void AfxThrowOleException(HRESULT sc);

// What an item tells its container (OnChange).
enum OLE_NOTIFICATION {
    OLE_CHANGED = 0,
    OLE_SAVED = 1,
    OLE_CLOSED = 2,
    OLE_RENAMED = 3,
    OLE_CHANGED_STATE = 4,
    OLE_CHANGED_ASPECT = 5,
};

class COleClientItem : public CObject {
    DECLARE_DYNAMIC(COleClientItem)

public:
    enum ItemState { emptyState = 0, loadedState = 1, openState = 2, activeState = 3, activeUIState = 4 };

    explicit COleClientItem(COleDocument* pContainerDoc = nullptr) : m_pDocument(pContainerDoc) {}
    ~COleClientItem() override = default;
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    COleDocument* GetDocument() const { return m_pDocument; }
    UINT GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const
    {
        return m_nItemState == activeState || m_nItemState == activeUIState ? TRUE : FALSE;
    }

    // The item's stored form exactly as it was read; an item made here has none.
    const std::vector<BYTE>& GetStoredBytes() const { return m_arrStored; }
    void SetStoredBytes(std::vector<BYTE> arrBytes);

    // The extent in hundredths of a millimetre; FALSE while the item has none.
    BOOL GetExtent(SIZE* pSize) const;
    void SetExtent(SIZE size) { m_szExtent = size; }

    // Runs a verb. Without a server to run it the item stays loaded and the answer is FALSE.
    virtual BOOL DoVerb(LONG nVerb, CView* pView);
    void Close() { m_nItemState = m_arrStored.empty() ? emptyState : loadedState; }

    // The container's side of an open item; the platform calls none of them while no server
    // runs, and answers as a container with nothing to do.
    virtual void OnChange(OLE_NOTIFICATION /*nCode*/, DWORD /*dwParam*/) {}
    virtual BOOL OnChangeItemPosition(const RECT& /*rcPosition*/) { return TRUE; }
    virtual void OnGetItemPosition(RECT& rcPosition) { rcPosition = RECT{0, 0, 0, 0}; }
    virtual void OnActivate() {}
    virtual void OnDeactivateUI(BOOL /*bUndoable*/) {}
    // Tells an open item its new place in the view; nothing to tell without a server.
    BOOL SetItemRects(const RECT* /*pPosition*/ = nullptr, const RECT* /*pClip*/ = nullptr) { return TRUE; }

private:
    COleDocument* m_pDocument = nullptr;   // link: the document owns its items' wrappers
    UINT m_nItemState = emptyState;
    std::vector<BYTE> m_arrStored;
    SIZE m_szExtent = {0, 0};
};
