// What the motion console and the boards' drag code read of the select tool: the selected
// geometry elements as a plain pointer array.

#include "view/SelectTool.h"

#include "platform/base/Array.h"

void CSelectTool::CopySelectedElements(CPtrArray* pArray) const
{
    pArray->RemoveAll();
    for (CDrawableObj* pElement : m_arrSelectedElements)
        pArray->Add(pElement);
}
