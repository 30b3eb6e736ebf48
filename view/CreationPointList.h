#pragma once
// The points a geometry creation has snapped so far: for each end, the position, the point
// element it coincides with, the element it snapped to, a further element (the other line of
// an intersection) and the snap kind. Entry 0 is the start (or the point), entry 1 the end.

#include <array>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgBase;
struct SnapResult;

// The position GetPoint answers for an entry beyond the count.
constexpr LONG kCreationPointNone = -2147483647;

struct CreationPoint {
    POINT pt = {0, 0};
    CPgBase* pPoint = nullptr;    // link
    CPgBase* pTarget = nullptr;   // link
    CPgBase* pSecond = nullptr;   // link
    int nKind = 0;
};

class CreationPointList {
public:
    static constexpr int kMostEntries = 256;

    void Clear();
    void SetEntry(int nIndex, CPgBase* pPoint, CPgBase* pTarget, CPgBase* pSecond, int nKind);
    // Stores the position and drops the point element; with bClear drops target, second and
    // kind too.
    void SetPoint(POINT pt, int nIndex, BOOL bClear);
    // The entry's point element (null for none) and its live position, or the stored one.
    CPgBase* GetPoint(int nIndex, POINT* pOut) const;
    // A snap answer into the entry: a hit point element is the entry's point; any other hit
    // leaves the entry at the snapped position.
    void StoreSnap(int nIndex, CPgBase* pHit, const SnapResult& result);
    // Index errors: an entry outside the list reads as empty.
    const CreationPoint& Entry(int nIndex) const;
    int GetCount() const { return m_nCount; }

private:
    CreationPoint* At(int nIndex);

    std::array<CreationPoint, kMostEntries> m_entries{};
    // The highest index written plus one.
    int m_nCount = 0;
};
