#include "view/RulerInfo.h"

#include "slides/RichTextObj.h"

void TakePageDescription(const PAGEDESCINFO& desc, RulerInfo* pInfo)
{
    pInfo->nMask = desc.nMask;
    pInfo->nOriginX = desc.nOriginX;
    pInfo->nOriginY = desc.nOriginY;
    pInfo->nPageWidth = desc.nPageWidth;
    pInfo->nPageHeight = desc.nPageHeight;
    pInfo->nLeftMargin = desc.rcContent.left;
    pInfo->nTopMargin = desc.rcContent.top;
    pInfo->nRightMargin = desc.rcContent.right;
    pInfo->nBottomMargin = desc.rcContent.bottom;
    pInfo->nMinWidth = desc.nLimit;
    pInfo->nMinHeight = desc.nLimit2;
    pInfo->nMinLineWidth = desc.nLimitAgain;
    pInfo->nFirstIndent = 0;
    pInfo->nLeftIndent = 0;
    pInfo->nRightIndent = 0;
    // The container's word in the tab count's place is a ruler step, not a count.
    pInfo->pTabs = nullptr;
    pInfo->nTabCount = 0;
}
