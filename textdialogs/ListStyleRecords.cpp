/*
 * Sets the starting values of list levels and styles, and converts level marks between their "%n"
 * text and single control codes.
 */
#include "textdialogs/ListStyleRecords.h"

#include "platform/gdi/Gdi.h"

namespace list_style_records {

constexpr LPCWSTR kDefaultSymbolFace = u"Wingdings";
constexpr float kFirstLevelIndent = 0.74f;
constexpr float kIndentPerLevel = 0.25f;

} // namespace list_style_records

// A null source gives an empty string and a long one is cut. nUnits must be at least 1, as the
// terminator is written regardless.
void CopyListText(WCHAR* pDest, int nUnits, LPCWSTR pszSource)
{
    int i = 0;
    for (; pszSource != nullptr && i < nUnits - 1 && pszSource[i] != 0; ++i)
        pDest[i] = pszSource[i];
    pDest[i] = 0;
}

// "%1.%2" becomes U+0001, a full stop and U+0002. nLast must not exceed 9, because "%1" would also
// match the start of "%10".
CString ListFormatToCodes(const CString& strFormat, int nLast)
{
    CString str = strFormat;
    for (int n = 1; n <= nLast; ++n) {
        CString strMark;
        strMark.Format(u"%%%d", n);
        str.Replace(strMark, CString(static_cast<WCHAR>(n), 1));
    }
    return str;
}

CString ListCodesToFormat(const CString& strText, int nLast)
{
    CString str = strText;
    for (int n = 1; n <= nLast; ++n) {
        CString strMark;
        strMark.Format(u"%%%d", n);
        str.Replace(CString(static_cast<WCHAR>(n), 1), strMark);
    }
    return str;
}

LISTLEVEL::LISTLEVEL() : strFormat(u"%1")
{
    lfFont = LOGFONTW{};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(LOGFONTW), &lfFont);
    CopyListText(szSymbolFace, kListFaceUnits, list_style_records::kDefaultSymbolFace);
    szPicture[0] = 0;
}

LISTSTYLE::LISTSTYLE()
{
    using namespace list_style_records;
    // Each level starts with its own number and a deeper indent: the third gets "%3" and 0.74 + 2
    // * 0.25 = 1.24 cm.
    for (int i = 0; i < kListLevelCount; ++i) {
        LISTLEVEL& level = arrLevels[i];
        level.strFormat.Format(u"%%%d", i + 1);
        level.fTextIndent = kFirstLevelIndent + kIndentPerLevel * static_cast<float>(i);
        level.fTextPosition = level.fTextIndent;
    }
    szName[0] = 0;
}
