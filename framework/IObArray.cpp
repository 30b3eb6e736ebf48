/*
 * Moves position and object pairs through an archive. Save writes a count and then each pair that
 * has an object. Load rebuilds the pairs in the same order and, if anything throws on the way,
 * deletes what it has read so far.
 */
#include "framework/IObArray.h"

#include "framework/ObjectEx.h"
#include "framework/ObjectStream.h"
#include "framework/PlainArrayArchive.h"

IMPLEMENT_DYNAMIC(CIObArray, CObject)

BOOL CIObArray::Save(CArchive& ar) const
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    // The count stands ahead of the elements, so those without an object must be left out of it
    // too: three elements, one of them null, give a count of 2.
    int nWritten = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i).pObject != nullptr)
            ++nWritten;
    }
    ar.WriteCount(static_cast<DWORD_PTR>(nWritten));
    BOOL bResult = TRUE;
    for (int i = 0; i < GetSize(); ++i) {
        const IObEntry& entry = GetAt(i);
        if (entry.pObject == nullptr)
            continue;
        ar << entry.nIndex;
        // A failed object does not stop the loop; the remaining ones are still written and FALSE
        // reports the failure at the end.
        if (!WriteObject(ar, entry.pObject))
            bResult = FALSE;
    }
    return bResult;
}

void CIObArray::Load(CArchive& ar, void* pContext)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    SetSize(0);
    const ULONGLONG nCount = ar.ReadCount();
    // The array is indexed with int, so a larger count could not be held.
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    try {
        for (ULONGLONG i = 0; i < nCount; ++i) {
            LONG nIndex = 0;
            ar >> nIndex;
            CObjectEx* pObject = pContext != nullptr ? ReadObjectWithContext(ar, pContext) : ReadObject(ar);
            if (pObject == nullptr)
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            Add(IObEntry{nIndex, pObject});
        }
    } catch (...) {
        DeleteObjects();
        throw;
    }
}

void CIObArray::DeleteObjects()
{
    for (int i = 0; i < GetSize(); ++i)
        delete ElementAt(i).pObject;
    SetSize(0);
}
