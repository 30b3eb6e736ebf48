#pragma once
// An array of (position, object) pairs that carries ranges of the object lists through
// archives. It never owns the objects it points to.

#include "framework/PlainArray.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CObjectEx;

struct IObEntry {
    LONG nIndex;
    CObjectEx* pObject;   // a link
};

class CIObArray : public CPlainArray<IObEntry> {
    DECLARE_DYNAMIC(CIObArray)

public:
    using CPlainArray<IObEntry>::SetAtGrow;
    void SetAtGrow(int nIndex, int nPosition, CObjectEx* pObject) { SetAtGrow(nIndex, IObEntry{nPosition, pObject}); }

    // Count form, then per element an int32 position and the object in stream form. Elements
    // without an object are left out, so that every element written can be read back.
    [[nodiscard]] BOOL Save(CArchive& ar) const;
    // An object whose type is not registered, or that fails to load, fails the whole read
    // with CArchiveException::badClass (what follows it could not be found); the objects read
    // before it are deleted and the array is left empty.
    void Load(CArchive& ar, void* pContext = nullptr);
    // Deletes the objects the elements point to and empties the array; for owners that took
    // the objects from a failed or unused load.
    void DeleteObjects();
};
