/*
 * Builds a document that owns its texts and an undo journal, fills and lays out those texts, and
 * embeds a small probe object that can be followed through storage. In each stored form the probe
 * puts its common record first and its number after it, and reads them back in that order. SetUp
 * registers the probe's type before it creates the document, because InsertProbe later creates
 * probes by that type id.
 */
#include "text/tests/TextObjFixture.h"

#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "text/FontInfo.h"
#include "text/TextDocSite.h"
#include "text/tests/TextTestSupport.h"

namespace text_obj_test {

IMPLEMENT_DYNCREATE(CTextProbeObject, CDrawableObj)
IMPLEMENT_DYNCREATE(CTextProbeTable, CTextProbeObject)

BOOL CTextProbeObject::Save(CArchive& ar)
{
    (void)CDrawableObj::Save(ar);
    ar << m_nValue;
    return TRUE;
}

BOOL CTextProbeObject::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    ar >> m_nValue;
    return TRUE;
}

BOOL CTextProbeObject::SaveToStream(CEasyFile* pFile)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)Save(ar);
    ar.Close();
    return TRUE;
}

BOOL CTextProbeObject::LoadFromStream(CEasyFile* pFile)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    // The result waits in bRead so that the archive is closed after a failed load as well as a
    // good one.
    const BOOL bRead = Load(ar);
    ar.Close();
    return bRead;
}

void CTextProbeObject::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    pFile->Write(&m_nValue, sizeof(m_nValue));
}

void CTextProbeObject::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    pFile->ReadInt32(&m_nValue);
}

CTextTestDocument::CTextTestDocument() : m_pJournal(std::make_unique<CUndoRedo>(this, this)) {}

CTextTestDocument::~CTextTestDocument()
{
    // The vector holds raw pointers, so the texts must be destroyed by hand. The journal goes last
    // and still exists while they are taken down.
    for (CDrawableObj* pText : m_arrTexts)
        DestroyDrawableObject(pText);
    m_pJournal.reset();
}

CDocObject* CTextTestDocument::FindObjectById(LONG nId)
{
    for (CDrawableObj* pText : m_arrTexts) {
        if (pText->GetObjectId() == nId)
            return pText;
    }
    return nullptr;
}

CTextEditObj* CTextTestDocument::NewText(int nWidth)
{
    auto* pText = static_cast<CTextEditObj*>(CreateTextEditObj(this));
    if (pText == nullptr)
        return nullptr;
    m_arrTexts.push_back(pText);
    pText->PlaceInRect(RECT{0, 0, nWidth, 100000});
    pText->Relayout(0);
    return pText;
}

void TextObjTest::SetUp()
{
    m_registry.RegisterObject(RUNTIME_CLASS(CTextProbeObject), kTestObjectTypeId);
    m_pDoc = std::make_unique<CTextTestDocument>();
}

void TextObjTest::TearDown()
{
    m_pDoc.reset();
}

void TextObjTest::SetText(CTextEditObj* pText, const std::u16string& str)
{
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    attr.nColor = pText->GetColorList().GetValueAt(0);
    // Replacing GetLength() - 1 characters from position 0 spares the final mark: a text of length
    // 5 loses 4. If the insert returns a negative row, Relayout gets row 0 instead.
    const int nRow = pText->InsertWithAttributes(0, pText->GetLength() - 1, str.data(), static_cast<int>(str.size()), attr);
    pText->Relayout(std::max(nRow, 0));
}

std::u16string TextObjTest::TextOf(CTextEditObj* pText)
{
    return std::u16string(pText->GetText()->GetData(), static_cast<size_t>(pText->GetLength()));
}

std::vector<BYTE> TextObjTest::ArchiveOf(CTextEditObj* pText)
{
    return text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pText->Save(ar)); });
}

CTextProbeObject* TextObjTest::InsertProbe(CTextEditObj* pText, int nPos, LONG nValue)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc.get();
    create.wTypeId = kTestObjectTypeId;
    auto* pProbe = static_cast<CTextProbeObject*>(CreateDrawableObject(m_pDoc.get(), &create));
    pProbe->m_nValue = nValue;
    pProbe->SetBounds(0, 0, 300, 200);
    const WCHAR chMark = kObjectMark;
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    const int nRow = pText->InsertWithAttributes(nPos, 0, &chMark, 1, attr);
    // The mark has to stand at nPos before the probe is attached there. Layout comes last, when
    // both the mark and the probe's 300 by 200 bounds are in place.
    pText->SetObjectAt(nPos, pProbe);
    pText->Relayout(std::max(nRow, 0));
    return pProbe;
}

} // namespace text_obj_test
