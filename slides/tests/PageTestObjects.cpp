/*
 * Stores one extra number after the base class's record, in an archive and in a state file, and
 * places such objects on pages. Writer and reader must keep the same field order, with the base
 * part first.
 */
#include "slides/tests/PageTestObjects.h"

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"

namespace page_test {

IMPLEMENT_DYNCREATE(CNumberObj, CDrawableObj)
IMPLEMENT_DYNCREATE(CForeignObj, CNumberObj)

BOOL CNumberObj::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    ar << m_nNumber << m_nTrailingWords;
    // Each word holds its own index: a count of 3 writes 0, 1, 2.
    for (LONG i = 0; i < m_nTrailingWords; ++i)
        ar << i;
    return TRUE;
}

BOOL CNumberObj::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    // The trailing words stay unread: the entry's length takes the reader past them.
    ar >> m_nNumber >> m_nTrailingWords;
    return TRUE;
}

void CNumberObj::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    pFile->WriteLong(m_nNumber);
}

void CNumberObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    m_nNumber = pFile->ReadLong();
}

CNumberObj* CPageFileFixture::AddNumber(CRichTextObj* pContainer, int nPage, LONG nId, LONG nNumber, RECT rc)
{
    auto* pObject = new CNumberObj;
    pObject->SetDocument(&m_qlDoc);
    pObject->SetObjectIdDirect(nId);
    pObject->SetPageIndex(nPage);
    pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    pObject->m_nNumber = nNumber;
    // A refused insertion fails the test but does not stop it; the pointer is still returned.
    EXPECT_TRUE(pContainer->InsertObject(pObject));
    return pObject;
}

} // namespace page_test
