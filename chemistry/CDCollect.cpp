#include "chemistry/CDCollect.h"

#include <algorithm>

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CCDCollect, CDrawableObj)
BIND_OBJECT_TYPE(CCDCollect);

CCDCollect::~CCDCollect()
{
    for (CDrawableObj* pElement : m_arrElements)
        DestroyDrawableObject(pElement);
}

CDocObject* CCDCollect::FindObjectById(LONG nId)
{
    if (nId == m_nObjectId)
        return this;
    return FindElementById(nId);
}

CDrawableObj* CCDCollect::FindElementById(LONG nId) const
{
    for (CDrawableObj* pElement : m_arrElements) {
        if (pElement->GetObjectId() == nId)
            return pElement;
    }
    return nullptr;
}

BOOL CCDCollect::RemoveElement(CDrawableObj* pElement)
{
    auto it = std::find(m_arrElements.begin(), m_arrElements.end(), pElement);
    if (it == m_arrElements.end())
        return FALSE;
    m_arrElements.erase(it);
    pElement->SetOwner(nullptr);
    pElement->SetParent(nullptr);
    return TRUE;
}

CDrawableObj* CCDCollect::CreateElement(WORD wTypeId) const
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = wTypeId;
    return CreateDrawableObject(GetDocument(), &create);
}

void CCDCollect::AddElement(CDrawableObj* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->SetOwner(this);
    pElement->SetParent(this);
    m_arrElements.push_back(pElement);
}

void CCDCollect::MergeStructure(CCDCollect* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    std::vector<CDrawableObj*> arrMoved;
    arrMoved.swap(pOther->m_arrElements);
    for (CDrawableObj* pElement : arrMoved)
        AddElement(pElement);
}

void CCDCollect::Recompute()
{
    if (m_arrElements.empty())
        return;
    RECT rc = m_arrElements.front()->GetBoundsRect();
    for (CDrawableObj* pElement : m_arrElements) {
        const RECT& rcElement = pElement->GetBoundsRect();
        rc.left = std::min(rc.left, rcElement.left);
        rc.top = std::min(rc.top, rcElement.top);
        rc.right = std::max(rc.right, rcElement.right);
        rc.bottom = std::max(rc.bottom, rcElement.bottom);
    }
    m_rcBounds = rc;
}

void CCDCollect::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteUndoState(pFile, nRecordKind);
}

void CCDCollect::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRedoState(pFile, nRecordKind);
}

void CCDCollect::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadUndoState(pFile, nRecordKind);
}

void CCDCollect::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRedoState(pFile, nRecordKind);
}
