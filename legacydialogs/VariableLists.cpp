/*
 * Holds each list as two parallel arrays: entry i of the names belongs to entry i of the handles,
 * so both must grow and empty together.
 */
#include "legacydialogs/VariableLists.h"

namespace variable_lists {

// Guards the index into the two-element member arrays: -1 or 2 is refused.
bool IsList(int nList) { return nList == kVariableList || nList == kVectorList; }

} // namespace variable_lists

bool CVariableLists::Add(int nList, void* pHandle, const WCHAR* pszName)
{
    if (!variable_lists::IsList(nList))
        return false;
    m_names[nList].Add(pszName != nullptr ? CString(pszName) : CString());
    m_handles[nList].Add(pHandle);
    return true;
}

void CVariableLists::Clear()
{
    for (int nList = 0; nList < 2; ++nList) {
        m_names[nList].RemoveAll();
        m_handles[nList].RemoveAll();
    }
}

int CVariableLists::GetCount(int nList) const
{
    return variable_lists::IsList(nList) ? static_cast<int>(m_names[nList].GetSize()) : 0;
}

// Gives the first match when a handle was added twice. An unknown list counts no entries and
// yields -1.
int CVariableLists::Find(int nList, const void* pHandle) const
{
    for (int i = 0; i < GetCount(nList); ++i)
        if (m_handles[nList].GetAt(i) == pHandle)
            return i;
    return -1;
}
