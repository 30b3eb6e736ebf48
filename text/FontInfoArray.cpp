// The document font table and the program-wide font metrics table.

#include "text/FontInfo.h"

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/ArchiveBlocks.h"

IMPLEMENT_DYNCREATE(CFontInfoArray, CObjectEx)

CFontInfoArray::~CFontInfoArray()
{
    RemoveAll(/*bFree=*/TRUE);
}

void CFontInfoArray::Serialize(CArchive& ar)
{
    LoadTableFromArchive(*this, ar);
}

CFontInfo* CFontInfoArray::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return nullptr;
    return m_arrFonts[nIndex];
}

// The pointer must come from new and must not be null: RemoveAll deletes it, and Find and Save
// dereference it.
int CFontInfoArray::Add(CFontInfo* pFont)
{
    return static_cast<int>(m_arrFonts.Add(pFont));
}

int CFontInfoArray::Find(const CFontInfo& font) const
{
    const int nCount = GetSize();
    for (int i = 0; i < nCount; ++i) {
        if (m_arrFonts[i]->Equals(font))
            return i;
    }
    return -1;
}

int CFontInfoArray::FindOrAdd(const CFontInfo& font, BOOL bAdd)
{
    const int nFound = Find(font);
    if (nFound >= 0 || !bAdd)
        return nFound;
    // The copy constructor leaves the metrics at 0, so the copy is realized before it is stored.
    // It is released only after Add, so an exception there still frees it.
    auto pCopy = std::make_unique<CFontInfo>(font);
    pCopy->Realize();
    const int nIndex = Add(pCopy.get());
    pCopy.release();
    return nIndex;
}

void CFontInfoArray::RemoveAll(BOOL bFree)
{
    // With bFree FALSE the records are dropped but not deleted; the caller must then own them by
    // other means.
    if (bFree) {
        for (INT_PTR i = 0; i < m_arrFonts.GetSize(); ++i)
            delete m_arrFonts[i];
    }
    m_arrFonts.RemoveAll();
}

BOOL CFontInfoArray::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (int i = 0; i < GetSize(); ++i)
        m_arrFonts[i]->Write(ar);
    return TRUE;
}

BOOL CFontInfoArray::Load(CArchive& ar)
{
    RemoveAll(/*bFree=*/TRUE);
    const DWORD_PTR nCount = ar.ReadCount();
    // The old, smaller record size is the lower bound here, because each record names its own form
    // in its format byte.
    RequireArchiveRecords(ar, nCount, kFontRecordBytesOld);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        auto pFont = std::make_unique<CFontInfo>();
        pFont->Read(ar);
        // Equal records are not merged, as that would shift the indices after them.
        Add(pFont.get());
        pFont.release();
    }
    return TRUE;
}

CFontMetricsTable& CFontMetricsTable::Instance()
{
    static CFontMetricsTable s_table;
    return s_table;
}

CFontInfo::CFontWidths* CFontMetricsTable::GetWidths(int nIndex) const
{
    // This also catches the -1 of a record that could not be realized.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrWidths.size())
        AfxThrowInvalidArgException();
    return m_arrWidths[static_cast<size_t>(nIndex)].get();
}

int CFontMetricsTable::Add(const CFontInfo& font, std::unique_ptr<CFontInfo::CFontWidths> pWidths)
{
    // Assignment is used because the copy constructor would lose the metrics, which Realize later
    // copies out of this record.
    auto pCopy = std::make_unique<CFontInfo>();
    *pCopy = font;
    const int nIndex = m_fonts.Add(pCopy.get());
    CFontInfo* pStored = pCopy.release();
    // The owner must be the stored record, not the caller's, which may be gone when LoadRange
    // measures from it.
    pWidths->SetOwner(pStored);
    m_arrWidths.push_back(std::move(pWidths));
    m_arrForgotten.push_back(false);
    // Every measured record knows its own place in the table.
    pStored->SetMetricsIndex(nIndex);
    return nIndex;
}

int CFontMetricsTable::Find(const CFontInfo& font) const
{
    for (int i = 0; i < m_fonts.GetSize(); ++i) {
        // A forgotten entry may still compare equal, but its widths belong to the face used
        // earlier.
        if (!m_arrForgotten[static_cast<size_t>(i)] && m_fonts.GetAt(i)->Equals(font))
            return i;
    }
    return -1;
}

void CFontMetricsTable::ForgetFaces(const std::vector<std::u16string>& arrFaces)
{
    for (int i = 0; i < m_fonts.GetSize(); ++i) {
        LOGFONTW lf;
        // GetLogFont does not resolve the face, so the requested name is compared, with case.
        m_fonts.GetAt(i)->GetLogFont(&lf, nullptr);
        const std::u16string strFace(lf.lfFaceName);
        // Entries are marked rather than removed, because records hold their positions as metrics
        // indices.
        if (std::find(arrFaces.begin(), arrFaces.end(), strFace) != arrFaces.end())
            m_arrForgotten[static_cast<size_t>(i)] = true;
    }
}

bool CFontMetricsTable::IsForgotten(int nIndex) const
{
    // An index outside the table, -1 included, is not forgotten; GetWidths tests for -1
    // separately.
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_arrForgotten.size() && m_arrForgotten[static_cast<size_t>(nIndex)];
}
