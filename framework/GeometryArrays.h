#pragma once
// Serialisable arrays of rectangles and points (count form, then the raw 16-byte rectangles or
// 8-byte points), created by class through their run-time class.

#include "framework/PlainArray.h"
#include "platform/base/Rect.h"

static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8, "geometry travels raw");

class CRectArray : public CPlainArray<RECT> {
    DECLARE_DYNCREATE(CRectArray)

public:
    using CPlainArray<RECT>::SetAtGrow;
    void SetAtGrow(int nIndex, LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
    {
        SetAtGrow(nIndex, RECT{nLeft, nTop, nRight, nBottom});
    }
    // A short archive throws CArchiveException::endOfFile and leaves the array empty.
    void Serialize(CArchive& ar) override;
};

class CPointArray : public CPlainArray<POINT> {
    DECLARE_DYNCREATE(CPointArray)

public:
    void Serialize(CArchive& ar) override;
};
