/*
 * Owns a document's font, field and bullet tables and passes lookups on to them. It also keeps the
 * program's pointer to the active tables, which bullet and field code falls back on when it is
 * given none.
 */
#include "text/DocTextTables.h"

#include "platform/base/Exception.h"
#include "text/BulletInfo.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"

namespace doc_text_tables {
// Borrowed, not owned: the destructor of the tables it points to resets it.
CDocTextTables* g_pActiveTables = nullptr;
} // namespace doc_text_tables

CDocTextTables::CDocTextTables()
    : m_pFonts(std::make_unique<CFontInfoArray>()),
      m_pFields(std::make_unique<CFieldInfoArray>()),
      m_pBullets(std::make_unique<CBulletInfoArray>())
{
    // Lets picture bullets go through this document's store even while another document is the
    // active one.
    m_pBullets->SetOwnerTables(this);
}

CDocTextTables::~CDocTextTables()
{
    if (doc_text_tables::g_pActiveTables == this)
        doc_text_tables::g_pActiveTables = nullptr;
}

CFontInfo* CDocTextTables::GetFontInfo(int nIndex) const
{
    return m_pFonts->GetAt(nIndex);
}

int CDocTextTables::FindOrAddFontInfo(const CFontInfo& font, BOOL bAdd)
{
    return m_pFonts->FindOrAdd(font, bAdd);
}

CBulletInfo* CDocTextTables::GetBulletInfo(int nIndex) const
{
    return m_pBullets->GetAt(nIndex);
}

int CDocTextTables::FindOrAddBulletInfo(const CBulletInfo& bullet, BOOL bAdd)
{
    return m_pBullets->FindOrAdd(bullet, bAdd);
}

int CDocTextTables::AddField(LPCWSTR pszCode)
{
    return m_pFields->AddCode(pszCode);
}

CFieldInfoEx* CDocTextTables::GetField(int nIndex) const
{
    return m_pFields->GetAt(nIndex);
}

// If index 3 of the source matches entry 5 here, *pIndex becomes 5 and the result is TRUE. FALSE
// covers both bad input and an index that stays the same, even when the font was just added.
BOOL CDocTextTables::ImportFontIndex(int* pIndex, const CDocTextTables* pSource)
{
    if (pIndex == nullptr || *pIndex < 0 || pSource == nullptr)
        return FALSE;
    const CFontInfo* pFont = pSource->GetFontInfo(*pIndex);
    if (pFont == nullptr)
        return FALSE;
    const int nNew = FindOrAddFontInfo(*pFont, /*bAdd=*/TRUE);
    if (nNew == *pIndex)
        return FALSE;
    *pIndex = nNew;
    return TRUE;
}

void CDocTextTables::SavePictureRef(CArchive& /*ar*/, LPCWSTR /*pszPath*/)
{
    // Reached for a picture bullet only after BULLETFORMAT::Write has already put the format's
    // head into the archive.
    AfxThrowNotSupportedException();
}

CString CDocTextTables::LoadPictureRef(CArchive& /*ar*/)
{
    AfxThrowNotSupportedException();
}

CDocTextTables* GetActiveDocTextTables()
{
    return doc_text_tables::g_pActiveTables;
}

void SetActiveDocTextTables(CDocTextTables* pTables)
{
    doc_text_tables::g_pActiveTables = pTables;
}
