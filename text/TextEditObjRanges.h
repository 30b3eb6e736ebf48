#pragma once
// Templates over a text's ranges that several of the text's source files use.

#include "framework/DrawableObj.h"
#include "framework/IObOddList.h"
#include "text/TextEditObj.h"

template <class Visit>
void CTextEditObj::ForEachObjectIn(int nStart, int nCount, Visit visit)
{
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        if (pNode->nIndex >= nStart && pNode->nIndex < nStart + nCount) {
            if (auto* pObject = dynamic_cast<CDrawableObj*>(pNode->pObject))
                visit(pObject);
        }
    }
}
