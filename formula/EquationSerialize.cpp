// The stored forms of formulas: the drawable record, the colour, the slot count and each slot
// in its own form. A formula is read into an object whose slots creation has just made.

#include "formula/Equation.h"

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

BOOL CEquation::Save(CArchive& ar)
{
    (void)CDrawableObj::Save(ar);
    ar << static_cast<LONG>(m_crColor) << static_cast<LONG>(GetSlotCount());
    for (CDrawableObj* pSlot : m_arrSlots)
        (void)pSlot->Save(ar);
    return TRUE;
}

void CEquation::WriteTagged(CArchive& ar)
{
    ar << GetTypeId();
    (void)Save(ar);
}

BOOL CEquation::SaveToStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        (void)CDrawableObj::Save(ar);
        ar.Close();
    }
    const LONG arrHead[2] = {static_cast<LONG>(m_crColor), static_cast<LONG>(GetSlotCount())};
    pFile->Write(arrHead, sizeof(arrHead));
    for (CDrawableObj* pSlot : m_arrSlots)
        (void)pSlot->SaveToStream(pFile);
    return TRUE;
}

BOOL CEquation::Load(CArchive& ar)
{
    return LoadCommon(SlotLoad::Archive, &ar, nullptr, nullptr);
}

BOOL CEquation::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadCommon(SlotLoad::Context, &ar, nullptr, pContext);
}

BOOL CEquation::LoadFromStream(CEasyFile* pFile)
{
    return LoadCommon(SlotLoad::Stream, nullptr, pFile, nullptr);
}

// The document's rule, as for every object: unknown types and newer stored versions are not read.
BOOL CEquation::CanLoadVersion() const
{
    const CDocData* pData = GetDocument() != nullptr ? GetDocument()->GetDocData() : nullptr;
    return pData == nullptr || pData->CanLoadObjectVersion(GetTypeId()) == 1;
}

// A stored slot count above the slots the template made cannot be read into it: the load
// fails with the slots destroyed, as for a slot that fails to read.
BOOL CEquation::LoadCommon(SlotLoad kind, CArchive* pArchive, CEasyFile* pFile, void* pContext)
{
    if (!CanLoadVersion()) {
        DestroySlots();
        return FALSE;
    }
    LONG nColor = 0;
    LONG nCount = 0;
    if (kind == SlotLoad::Stream) {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        const BOOL bRead = CDrawableObj::Load(ar);
        ar.Close();
        if (!bRead || pFile->ReadInt32(&nColor) != sizeof(nColor) || pFile->ReadInt32(&nCount) != sizeof(nCount))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    } else {
        const BOOL bRead = kind == SlotLoad::Context ? CDrawableObj::LoadWithContext(*pArchive, pContext)
                                                     : CDrawableObj::Load(*pArchive);
        if (!bRead) {
            DestroySlots();
            return FALSE;
        }
        *pArchive >> nColor >> nCount;
    }
    m_crColor = static_cast<COLORREF>(nColor);
    PrepareSlotsForLoad(nCount);
    if (nCount < 0 || nCount > GetSlotCount()) {
        DestroySlots();
        return FALSE;
    }
    for (int i = 0; i < nCount; ++i) {
        CDrawableObj* pSlot = m_arrSlots[static_cast<size_t>(i)];
        BOOL bRead = FALSE;
        if (kind == SlotLoad::Stream)
            bRead = pSlot->LoadFromStream(pFile);
        else if (kind == SlotLoad::Context)
            bRead = pSlot->LoadWithContext(*pArchive, pContext);
        else
            bRead = pSlot->Load(*pArchive);
        if (!bRead) {
            DestroySlots();
            return FALSE;
        }
    }
    return TRUE;
}
