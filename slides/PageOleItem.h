#pragma once
// What the page container needs of the object that shows an OLE item on a page (type 9010)
// when it inserts one: the link between the object and the item, the item's extent, and
// showing the item. The class registered under 9010 implements it (CRectCntrItem).

#include "platform/base/WinTypes.h"

constexpr WORD kTypeIdOleItemObject = 9010;
// OLE's verb that shows an item.
constexpr LONG kOleVerbShow = -1;

class CPageOleObject {
public:
    virtual ~CPageOleObject() = default;
    // Links the object to the item and the item to the object.
    virtual void LinkItem(void* pItem) = 0;
    // The item's extent in hundredths of a millimetre.
    virtual SIZE GetItemExtent() const = 0;
    virtual void ShowItem(LONG nVerb) = 0;
};
