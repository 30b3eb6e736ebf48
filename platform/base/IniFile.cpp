/*
 * Turns INI text into an ordered list of sections and answers lookups from it. Load joins the
 * file's lines into one string and hands it to Parse, which fills m_arrSections with the entries
 * and m_mapSections with the indexes of the sections under each folded name. Find goes through
 * that map to the entries, and GetString and GetInt convert its result or fall back to the
 * default. An object that has not been loaded answers as an empty file does.
 */
#include "platform/base/IniFile.h"

#include <algorithm>
#include <climits>

#include "platform/base/Exception.h"
#include "platform/base/StdioFile.h"
#include "platform/base/StringImpl.h"

namespace ini_file {

constexpr WCHAR kBlanks[] = u" \t\r\n";

void Unquote(CString& strValue)
{
    // Two units are the least that can form a pair, so a lone quote stays as it is instead of
    // matching itself.
    const int n = strValue.GetLength();
    if (n >= 2 && strValue[0] == strValue[n - 1] && (strValue[0] == u'"' || strValue[0] == u'\''))
        strValue = strValue.Mid(1, n - 2);
}

// Leading blanks, one sign, then digits; saturates instead of wrapping.
int LeadingInt(const CString& strValue)
{
    LPCWSTR p = strValue.GetString();
    while (*p == u' ' || *p == u'\t')
        ++p;
    bool bNegative = false;
    if (*p == u'-' || *p == u'+') {
        bNegative = *p == u'-';
        ++p;
    }
    long long nValue = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        nValue = nValue * 10 + (*p - u'0');
        // Holding at one above INT_MAX lets -2147483648 come out exactly, while 99999999999 is
        // clamped to 2147483647 below. It also keeps the next multiplication by ten inside long
        // long.
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            nValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        nValue = -nValue;
    return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
}

// Section names as they are looked up: each unit folded as CompareNoCase folds it.
std::u16string FoldedName(LPCWSTR psz)
{
    std::u16string str;
    for (; psz != nullptr && *psz != 0; ++psz)
        str += lumora::strimpl::FoldLower(*psz);
    return str;
}

} // namespace ini_file

BOOL CIniFile::Load(LPCWSTR pszPath)
{
    // Cleared before the open, so that a failed load leaves no sections of an earlier file behind.
    m_arrSections.clear();
    m_mapSections.clear();
    CStdioFile file;
    if (pszPath == nullptr || !file.Open(pszPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    CString strText;
    CString strLine;
    try {
        while (file.ReadString(strLine)) {
            strText += strLine;
            strText += u'\n';
        }
    } catch (CException* e) {
        // A read error ends the text early; the lines gathered before it are still parsed and the
        // result is TRUE.
        e->Delete();
    }
    file.Close();
    Parse(strText);
    return TRUE;
}

void CIniFile::Parse(const CString& strText)
{
    m_arrSections.clear();
    m_mapSections.clear();
    int nStart = 0;
    const int nLength = strText.GetLength();
    while (nStart < nLength) {
        int nEnd = strText.Find(u'\n', nStart);
        if (nEnd < 0)
            nEnd = nLength;
        CString strLine = strText.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        strLine.Trim(ini_file::kBlanks);
        if (strLine.IsEmpty() || strLine[0] == u';')
            continue;
        if (strLine[0] == u'[') {
            const int nClose = strLine.Find(u']');
            // For [ab] the bracket is at 3, so Mid(1, 2) gives ab. Text after the bracket is
            // ignored; without one the rest of the line is the name.
            CString strName = nClose < 0 ? strLine.Mid(1) : strLine.Mid(1, nClose - 1);
            strName.Trim(ini_file::kBlanks);
            // The size before the push is the index the new section will get, so this has to stay
            // ahead of the push_back below.
            m_mapSections[ini_file::FoldedName(strName)].push_back(m_arrSections.size());
            m_arrSections.push_back(Section{strName, {}});
            continue;
        }
        const int nEquals = strLine.Find(u'=');
        // Drops lines without '=' or starting with it, and entries above the first section header.
        if (nEquals <= 0 || m_arrSections.empty())
            continue;
        Entry entry{strLine.Left(nEquals), strLine.Mid(nEquals + 1)};
        entry.strKey.Trim(ini_file::kBlanks);
        entry.strValue.Trim(ini_file::kBlanks);
        // Comes after the trim, since the quotes must be the outermost units; blanks inside them
        // survive.
        ini_file::Unquote(entry.strValue);
        m_arrSections.back().arrEntries.push_back(entry);
    }
}

const CIniFile::Section* CIniFile::FindSection(LPCWSTR pszSection) const
{
    if (pszSection == nullptr)
        return nullptr;
    const auto it = m_mapSections.find(ini_file::FoldedName(pszSection));
    return it != m_mapSections.end() ? &m_arrSections[it->second.front()] : nullptr;
}

BOOL CIniFile::HasSection(LPCWSTR pszSection) const
{
    return FindSection(pszSection) != nullptr ? TRUE : FALSE;
}

const CString* CIniFile::Find(LPCWSTR pszSection, LPCWSTR pszKey) const
{
    if (pszKey == nullptr)
        return nullptr;
    // A section may be written twice; its keys are looked up in both, the first one first.
    const auto it = pszSection != nullptr ? m_mapSections.find(ini_file::FoldedName(pszSection)) : m_mapSections.end();
    if (it == m_mapSections.end())
        return nullptr;
    for (const size_t nSection : it->second) {
        for (const Entry& entry : m_arrSections[nSection].arrEntries) {
            // The result points into m_arrSections and holds until the next Load or Parse.
            if (entry.strKey.CompareNoCase(pszKey) == 0)
                return &entry.strValue;
        }
    }
    return nullptr;
}

CString CIniFile::GetString(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault) const
{
    const CString* pValue = Find(pszSection, pszKey);
    if (pValue != nullptr)
        return *pValue;
    return pszDefault != nullptr ? CString(pszDefault) : CString();
}

int CIniFile::GetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault) const
{
    const CString* pValue = Find(pszSection, pszKey);
    return pValue != nullptr ? ini_file::LeadingInt(*pValue) : nDefault;
}

DWORD GetPrivateProfileStringW(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPWSTR pszReturned,
                               DWORD nSize, LPCWSTR pszFileName)
{
    if (pszReturned == nullptr || nSize == 0)
        return 0;
    CIniFile ini;
    (void)ini.Load(pszFileName);
    const CString strValue = ini.GetString(pszSection, pszKey, pszDefault);
    // One unit is kept for the terminator: hello with nSize 4 gives hel and returns 3, the same
    // count as for a value that just fits.
    const DWORD nCopy = std::min<DWORD>(static_cast<DWORD>(strValue.GetLength()), nSize - 1);
    std::copy(strValue.GetString(), strValue.GetString() + nCopy, pszReturned);
    pszReturned[nCopy] = 0;
    return nCopy;
}

UINT GetPrivateProfileIntW(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszFileName)
{
    CIniFile ini;
    (void)ini.Load(pszFileName);
    // A negative value wraps in the cast: -1 comes back as 4294967295.
    return static_cast<UINT>(ini.GetInt(pszSection, pszKey, nDefault));
}
