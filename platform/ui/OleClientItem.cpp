/*
 * Throws OLE errors as pointers to heap-allocated COleException objects and stores an item's
 * bytes, the item being loaded when there are bytes and empty when there are none, while verbs
 * fail without changing that state.
 */
#include "platform/ui/OleClientItem.h"

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleClientItem, CObject)

void AfxThrowOleException(HRESULT sc)
{
    throw new COleException(sc);
}

void COleClientItem::SetStoredBytes(std::vector<BYTE> arrBytes)
{
    m_arrStored = std::move(arrBytes);
    m_nItemState = m_arrStored.empty() ? emptyState : loadedState;
}

BOOL COleClientItem::GetExtent(SIZE* pSize) const
{
    if (pSize == nullptr || m_szExtent.cx <= 0 || m_szExtent.cy <= 0)
        return FALSE;
    *pSize = m_szExtent;
    return TRUE;
}

BOOL COleClientItem::DoVerb(LONG /*nVerb*/, CView* /*pView*/)
{
    return FALSE;
}
