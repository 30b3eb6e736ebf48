#pragma once
// A plain array of (start, length, value) ranges: the transfer form of ranges of a range list.

#include "framework/PlainArray.h"
#include "platform/base/WinTypes.h"

struct RLongRange {
    LONG nStart;
    LONG nLength;
    LONG nValue;
};
static_assert(sizeof(RLongRange) == 12, "ranges travel as 12-byte records");

class CRLongArray : public CPlainArray<RLongRange> {
    DECLARE_DYNAMIC(CRLongArray)

public:
    using CPlainArray<RLongRange>::SetAtGrow;
    void SetAtGrow(int nIndex, LONG nStart, LONG nLength, LONG nValue)
    {
        SetAtGrow(nIndex, RLongRange{nStart, nLength, nValue});
    }

    // Count form, then the 12-byte elements.
    void Load(CArchive& ar);
    void Save(CArchive& ar) const;
};
