#include "platform/base/List.h"

#include "platform/base/Archive.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNCREATE(CObList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            ar << pNode->data;
        return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    CStringList loaded(m_nBlockSize);
    CString str;
    // Each string costs at least one byte, so a count beyond the data ends at
    // the end of the archive rather than in memory.
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        ar >> str;
        loaded.AddTail(str);
    }
    SwapContents(loaded);
}

void CObList::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
