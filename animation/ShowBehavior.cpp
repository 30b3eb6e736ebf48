/*
 * Keeps the slide order of a show and walks it with a cursor that SetPosition, MoveNext and
 * MoveLast move and GetAt turns into a slide index or an end marker.
 */
#include "animation/ShowBehavior.h"

CShowBehavior::CShowBehavior()
{
    m_arrOrder.Add(0);
}

CShowBehavior::~CShowBehavior() = default;

void CShowBehavior::SetOrder(const CDWordArray& arrOrder)
{
    m_arrOrder.Copy(arrOrder);
}

void CShowBehavior::RemoveInvalid(int nPageCount)
{
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (INT_PTR i = m_arrOrder.GetSize() - 1; i >= 0; --i) {
        const LONG nPage = static_cast<LONG>(m_arrOrder.GetAt(i));
        if (nPage < 0 || nPage >= nPageCount)
            m_arrOrder.RemoveAt(i);
    }
}

LONG CShowBehavior::GetAt(int nIndex) const
{
    const int nCount = GetCount();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex == nCount)
        return kShowOrderJustPast;
    if (nIndex > nCount)
        return kShowOrderFarPast;
    return static_cast<LONG>(m_arrOrder.GetAt(nIndex));
}

void CShowBehavior::SetPosition(int nPosition)
{
    const int nCount = GetCount();
    if (nPosition < 0)
        m_nCursor = 0;
    else if (nPosition <= nCount)
        m_nCursor = nPosition + 1;
    else
        m_nCursor = nCount + 1;
}

LONG CShowBehavior::MoveNext()
{
    // With 3 entries the cursor stops at 5, which is position 4 and answers -2; repeated calls
    // stay there.
    const int nLimit = GetCount() + 2;
    if (m_nCursor < nLimit)
        ++m_nCursor;
    return GetAt(m_nCursor - 1);
}

LONG CShowBehavior::MoveLast()
{
    m_nCursor = GetCount();
    return GetAt(m_nCursor - 1);
}
