#pragma once
// A plain array of (start, value) pairs: the transfer form of ranges of a run list.

#include "framework/PlainArray.h"
#include "platform/base/WinTypes.h"

struct ILongRun {
    LONG nStart;
    LONG nValue;
};
static_assert(sizeof(ILongRun) == 8, "runs travel as 8-byte records");

class CILongArray : public CPlainArray<ILongRun> {
    DECLARE_DYNAMIC(CILongArray)

public:
    using CPlainArray<ILongRun>::SetAtGrow;
    void SetAtGrow(int nIndex, LONG nStart, LONG nValue) { SetAtGrow(nIndex, ILongRun{nStart, nValue}); }

    // Count form, then the 8-byte elements.
    void Load(CArchive& ar);
    void Save(CArchive& ar) const;
};
