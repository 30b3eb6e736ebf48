#pragma once
// What the page container needs of the group object (type 9000) to group and ungroup: the
// group takes objects as its children and gives them back in their order. CGroupObj
// (graphics/GroupObj.h) implements it.

#include <vector>

#include "platform/base/WinTypes.h"

class CDrawableObj;
class CIntArray;

constexpr WORD kTypeIdGroupObject = 9000;

class CPageGroupChildren {
public:
    virtual ~CPageGroupChildren() = default;
    // The group owns them afterwards.
    virtual void AddChildren(const std::vector<CDrawableObj*>& arrChildren) = 0;
    // Empties the group; the caller owns them afterwards.
    virtual std::vector<CDrawableObj*> TakeChildren() = 0;
    virtual void GetChildIds(CIntArray* pIds) const = 0;
};
