#pragma once
// The tables a document keeps for its texts: fonts (2000), fields (2020) and bullets (2030),
// with the writer version of the file being read and the document's picture store. The
// document data container builds on it; the paragraph and bullet records reach the active
// document's tables through GetActiveDocTextTables.

#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CObjectEx;
class CFontInfo;
class CFontInfoArray;
class CFieldInfoEx;
class CFieldInfoArray;
class CBulletInfo;
class CBulletInfoArray;

// The writer version of files this program writes.
constexpr DWORD kDocWriterVersion = 0x08070102;

class CDocTextTables {
public:
    CDocTextTables();
    virtual ~CDocTextTables();
    CDocTextTables(const CDocTextTables&) = delete;
    CDocTextTables& operator=(const CDocTextTables&) = delete;

    CFontInfoArray& GetFontTable() { return *m_pFonts; }
    CFieldInfoArray& GetFieldTable() { return *m_pFields; }
    CBulletInfoArray& GetBulletTable() { return *m_pBullets; }

    // Null for an index outside the table.
    CFontInfo* GetFontInfo(int nIndex) const;
    int FindOrAddFontInfo(const CFontInfo& font, BOOL bAdd);
    CBulletInfo* GetBulletInfo(int nIndex) const;
    int FindOrAddBulletInfo(const CBulletInfo& bullet, BOOL bAdd);
    // Appends a field with the code; returns its index.
    int AddField(LPCWSTR pszCode);
    CFieldInfoEx* GetField(int nIndex) const;
    // Brings a font index of pSource's table into this one; 1 when the index changed.
    BOOL ImportFontIndex(int* pIndex, const CDocTextTables* pSource);

    DWORD GetWriterVersion() const { return m_dwWriterVersion; }
    void SetWriterVersion(DWORD dwVersion) { m_dwWriterVersion = dwVersion; }

    // The page container that owns fields whose text is not given.
    virtual CObjectEx* GetCurrentPageContainer() const { return nullptr; }
    // Picture references into the embedded-file store; the base has no store and throws
    // CNotSupportedException.
    virtual void SavePictureRef(CArchive& ar, LPCWSTR pszPath);
    virtual CString LoadPictureRef(CArchive& ar);

private:
    std::unique_ptr<CFontInfoArray> m_pFonts;
    std::unique_ptr<CFieldInfoArray> m_pFields;
    std::unique_ptr<CBulletInfoArray> m_pBullets;
    DWORD m_dwWriterVersion = kDocWriterVersion;
};

// The tables of the document the active view edits; null when there is none.
CDocTextTables* GetActiveDocTextTables();
void SetActiveDocTextTables(CDocTextTables* pTables);

// Makes a text's own tables the active ones for a scope, as a command or a key that lays the
// text out runs outside painting; the previous ones come back at the end. Null changes nothing.
class CActiveTextTablesScope {
public:
    explicit CActiveTextTablesScope(CDocTextTables* pTables) : m_pPrevious(GetActiveDocTextTables())
    {
        if (pTables != nullptr)
            SetActiveDocTextTables(pTables);
    }
    ~CActiveTextTablesScope() { SetActiveDocTextTables(m_pPrevious); }
    CActiveTextTablesScope(const CActiveTextTablesScope&) = delete;
    CActiveTextTablesScope& operator=(const CActiveTextTablesScope&) = delete;

private:
    CDocTextTables* m_pPrevious;
};
