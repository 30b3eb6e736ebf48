#include "mathkit/GlobalData.h"

#include "platform/ui/ImageList.h"

CGlobalData g_globalData;

namespace lumora::globaldata {

// The list is made once and filled from the strip; while its bitmap cannot be loaded the
// list stays empty (drawing from it draws nothing) and the next request tries again.
CImageList* EnsureIconStrip(CImageList*& pList, UINT nBitmapID)
{
    if (pList == nullptr)
        pList = new CImageList;
    if (pList->GetSafeHandle() == nullptr)
        (void)pList->Create(nBitmapID, kContentIconSize, kContentIconGrowth, kContentIconMaskColor);
    return pList;
}

} // namespace lumora::globaldata

CGlobalData::~CGlobalData()
{
    delete m_pContentIcons;
    delete m_pContentIconsHighlighted;
}

CImageList* CGlobalData::GetContentIcons()
{
    return lumora::globaldata::EnsureIconStrip(m_pContentIcons, IDB_CONTENT_ICONS);
}

CImageList* CGlobalData::GetContentIconsHighlighted()
{
    return lumora::globaldata::EnsureIconStrip(m_pContentIconsHighlighted, IDB_CONTENT_ICONS_HIGHLIGHTED);
}
