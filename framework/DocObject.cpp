/*
 * Gives document objects their neutral defaults and the path a message takes through them.
 * SendObjectMessage records the request, offers it to the pre-filter and passes it to
 * OnObjectMessage, which searches the message maps and falls back on DefObjectMessage. The stream,
 * undo, lookup and drawing operations do nothing or answer FALSE, null or 0 until a derived class
 * overrides them.
 */
#include "framework/DocObject.h"

IMPLEMENT_DYNAMIC(CDocObject, CCmdObject)

BEGIN_OBJECT_MESSAGE_MAP(CDocObject, CCmdObject)
END_OBJECT_MESSAGE_MAP()

LONG CDocObject::SendObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    m_msg.pTarget = this;
    m_msg.nMessage = nMessage;
    m_msg.wParam = wParam;
    m_msg.lParam = lParam;
    // The filter sees the record, but the handlers get the original arguments, so a change it
    // makes in the record does not alter what they receive.
    if (PreFilterMessage(&m_msg))
        return 1;
    return OnObjectMessage(nMessage, wParam, lParam);
}

LONG CDocObject::OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LONG lResult = 0;
    // The return value tells whether a handler was found, apart from its answer: a handler that
    // answers 0 still keeps DefObjectMessage from running.
    if (DispatchObjectMessage(nMessage, wParam, lParam, &lResult))
        return lResult;
    return DefObjectMessage(nMessage, wParam, lParam);
}

LONG CDocObject::DefObjectMessage(UINT /*nMessage*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

BOOL CDocObject::DispatchObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LONG* pResult)
{
    // GetMessageMap is virtual, so the search starts at the object's own class and moves towards
    // the base; a derived entry hides a base entry for the same message.
    for (const AFX_OBJMSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_OBJMSGMAP_ENTRY* pEntry = FindObjectMessageEntry(pMap->lpEntries, nMessage, 0, 0);
        if (pEntry == nullptr)
            continue;
        const LONG lResult = CallObjectMessageEntry(*pEntry, this, wParam, lParam);
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    return FALSE;
}

BOOL CDocObject::PreFilterMessage(OBJECTMSG* /*pMsg*/)
{
    return FALSE;
}

BOOL CDocObject::LoadFromStream(CEasyFile* /*pFile*/)
{
    return FALSE;
}

BOOL CDocObject::SaveToStream(CEasyFile* /*pFile*/)
{
    return FALSE;
}

void CDocObject::WriteState(CEasyFile* /*pFile*/)
{
}

void CDocObject::ReadState(CEasyFile* /*pFile*/, void* /*pContext*/)
{
}

void CDocObject::SaveUndoState(int /*nRecordKind*/)
{
}

void CDocObject::SaveRedoState(int /*nRecordKind*/)
{
}

void CDocObject::RestoreUndoState(int /*nRecordKind*/)
{
}

void CDocObject::RestoreRedoState(int /*nRecordKind*/)
{
}

CDocObject* CDocObject::FindObjectById(LONG /*nId*/)
{
    return nullptr;
}

BOOL CDocObject::InsertObject(CDocObject* /*pObject*/)
{
    return FALSE;
}

void CDocObject::SetOwner(CDocObject* pOwner)
{
    m_pOwner = pOwner;
}

int CDocObject::GetClassTypeId() const
{
    return kClassTypeDocObject;
}

int CDocObject::GetBaseTypeId() const
{
    return kClassTypeDocObject;
}

void CDocObject::GetDisplayName(CString& strName) const
{
    CString strObject;
    strObject.LoadString(kIdsObjectName);
    strName.Format(u"%s %d", strObject.GetString(), GetObjectId());
}

BOOL CDocObject::OnPreCreate(OBJCREATE* /*pCreate*/)
{
    return TRUE;
}

int CDocObject::BeginElementDrawing(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    return 0;
}

int CDocObject::TrackElementDrawing(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    return 0;
}

int CDocObject::EndElementDrawing(WPARAM /*wParam*/, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    return 0;
}

// An object without a parent gets null, not itself. The parent links must not form a ring, or the
// walk would not end.
CDocObject* CDocObject::GetRootParent() const
{
    if (m_pParent == nullptr)
        return nullptr;
    CDocObject* pRoot = m_pParent;
    while (pRoot->m_pParent != nullptr)
        pRoot = pRoot->m_pParent;
    return pRoot;
}

// Tab, line feed and carriage return pass, as does everything else from U+0009 to U+0011. The loop
// does not stop at a NUL but counts it as a control character, so nCount must leave out the
// terminator.
BOOL ContainsControlChars(const WCHAR* pszText, int nCount)
{
    if (pszText == nullptr)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        const WCHAR ch = pszText[i];
        if (ch < 0x0009 || (ch >= 0x0012 && ch <= 0x001F))
            return TRUE;
    }
    return FALSE;
}
