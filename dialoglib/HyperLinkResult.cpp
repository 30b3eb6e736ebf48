/*
 * Turns a dialog page's result into a HYPERLINK field code, and builds and splits mailto links.
 * BuildHyperLinkFieldCode picks the form by link kind; for the address kinds HasScheme decides
 * between percent-encoding a web target and taking a file target unchanged. The e-mail helpers
 * make a typed form, which SplitEmailLink takes apart again, and an escaped one. The functions
 * share no state.
 */
#include "dialoglib/HyperLinkResult.h"

#include <cstring>
#include <string>

namespace hyperlink_code {

constexpr int kMailtoLength = 7;       // "mailto:"
constexpr int kSubjectSwitchLength = 9; // "?subject="
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void AppendEscapedByte(CString& str, unsigned nByte)
{
    str += u'%';
    str += kHexDigits[(nByte >> 4) & 0xF];
    str += kHexDigits[nByte & 0xF];
}

bool IsUnreserved(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' ||
           ch == '_' || ch == '~';
}

// Every byte of the text's UTF-8 form but the unreserved ones (and those kept) as %XX.
CString EscapeUtf8(const CString& strText, const char* pszKept)
{
    const std::string strUtf8 = Utf16ToUtf8(strText);
    CString strOut;
    for (const char ch : strUtf8) {
        // The zero test is needed because strchr also finds the terminator and would let a zero
        // byte through unescaped. Bytes above 0x7F are not unreserved: é, C3 A9 in UTF-8, becomes
        // %C3%A9.
        if (IsUnreserved(ch) || (ch != 0 && std::strchr(pszKept, ch) != nullptr))
            strOut += static_cast<WCHAR>(ch);
        else
            AppendEscapedByte(strOut, static_cast<unsigned char>(ch));
    }
    return strOut;
}

// A scheme of two letters or more before a colon ("http:", "mailto:"); a lone letter would be
// a drive.
bool HasScheme(const CString& strTarget)
{
    int n = 0;
    for (; n < strTarget.GetLength(); ++n) {
        const WCHAR ch = strTarget[n];
        const bool bLetter = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
        const bool bOther = n > 0 && ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.');
        if (!bLetter && !bOther)
            break;
    }
    return n >= 2 && n < strTarget.GetLength() && strTarget[n] == u':';
}

CString EscapeWebTarget(const CString& strTarget)
{
    CString strOut;
    for (int n = 0; n < strTarget.GetLength(); ++n) {
        const WCHAR ch = strTarget[n];
        // A bare quote would end the quoted argument early. These units are below 0x80, so one %XX
        // holds each: '"' becomes %22.
        if (ch == u'"' || ch < 0x20 || ch == 0x7F)
            AppendEscapedByte(strOut, ch);
        else
            strOut += ch;
    }
    return strOut;
}

CString Quoted(const CString& strTarget)
{
    return CString(u"\"") + strTarget + u"\"";
}

} // namespace hyperlink_code

HyperLinkCodeError BuildHyperLinkFieldCode(const HYPERLINK_RESULT& result, CString& strCode)
{
    using namespace hyperlink_code;
    const CString strTarget = result.strCodeTarget.IsEmpty() ? result.strTarget : result.strCodeTarget;
    CString strBuilt;
    switch (result.nLinkKind) {
    case kHyperLinkDocumentTop:
        strBuilt = u"HYPERLINK \\DOCTOP";
        break;
    case kHyperLinkBookmark:
        strBuilt = CString(u"HYPERLINK \\L ") + Quoted(strTarget);
        break;
    case kHyperLinkFileOrWeb:
    case kHyperLinkEmail:
    case kHyperLinkHomePage:
    case kHyperLinkFavourite:
        if (HasScheme(strTarget)) {
            strBuilt = CString(u"HYPERLINK ") + Quoted(EscapeWebTarget(strTarget));
            break;
        }
        if (strTarget.Find(u'"') >= 0 || strTarget.Find(u'\\') >= 0)
            return HyperLinkCodeError::FileQuoted;
        strBuilt = CString(u"HYPERLINK ") + Quoted(strTarget);
        break;
    default:
        return HyperLinkCodeError::NoLink;
    }
    // Measured after building, so the keyword, quotes and escapes count: an unescaped file or web
    // target has 1023 - 12 = 1011 units. strCode is set only past this check, so a failed call
    // leaves it unchanged.
    if (strBuilt.GetLength() > kHyperLinkMaxUnits || result.strDisplay.GetLength() > kHyperLinkMaxUnits)
        return HyperLinkCodeError::TooLong;
    strCode = strBuilt;
    return HyperLinkCodeError::None;
}

CString MakeEmailLink(const CString& strAddress, const CString& strSubject)
{
    return CString(u"mailto:") + strAddress + u"?subject=" + strSubject;
}

CString MakeEscapedEmailLink(const CString& strAddress, const CString& strSubject)
{
    using hyperlink_code::EscapeUtf8;
    return CString(u"mailto:") + EscapeUtf8(strAddress, "@") + u"?subject=" + EscapeUtf8(strSubject, "");
}

void SplitEmailLink(const CString& strLink, CString& strAddress, CString& strSubject)
{
    using namespace hyperlink_code;
    // The first seven units are dropped unread, so the link must begin with "mailto:". Escapes are
    // not decoded.
    const CString strRest = strLink.GetLength() > kMailtoLength ? strLink.Mid(kMailtoLength) : CString();
    const int nQuery = strRest.Find(u'?');
    if (nQuery < 0) {
        strAddress = strRest;
        strSubject.Empty();
        return;
    }
    strAddress = strRest.Left(nQuery);
    const int nSubject = nQuery + kSubjectSwitchLength;
    // For "mailto:a@b?subject=Hi" nQuery is 3 and nSubject 3 + 9 = 12, which gives "Hi"; a link
    // ending at "?subject=" gives an empty subject.
    strSubject = nSubject < strRest.GetLength() ? strRest.Mid(nSubject) : CString();
}
