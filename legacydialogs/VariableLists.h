#pragma once
// The host's variables (list 0) and vectors (list 1) that a page of the animation-button sheet
// offers, each a name with the host's handle, in the order the host added them.

#include "platform/base/Array.h"
#include "platform/base/String.h"

constexpr int kVariableList = 0;
constexpr int kVectorList = 1;

class CVariableLists {
public:
    virtual ~CVariableLists() = default;

    // nList 0 or 1; a null name is added as an empty one. False for any other list.
    bool Add(int nList, void* pHandle, const WCHAR* pszName);
    void Clear();
    int GetCount(int nList) const;
    const CString& GetName(int nList, int i) const { return m_names[nList].GetAt(i); }
    void* GetHandle(int nList, int i) const { return m_handles[nList].GetAt(i); }
    // The entry holding pHandle, or -1.
    int Find(int nList, const void* pHandle) const;

private:
    CStringArray m_names[2];
    CPtrArray m_handles[2];
};
