/*
 * Sorts a hyperlink target by its prefix and, for local paths, by what is on disk.
 * ClassifyHyperlinkTarget cleans the text once and then runs its tests in order, the first match
 * deciding; the helpers only answer yes or no about the string they are given. The file prefix is
 * taken before HasOtherScheme, which would otherwise refuse it, and the disk is asked last.
 */
#include "text/HyperlinkTarget.h"

#include "platform/base/FileKind.h"
#include "platform/base/Path.h"

namespace hyperlink_target {

constexpr WCHAR kFirstPrintable = 0x20;
constexpr int kShortestScheme = 2;

BOOL HasPrefix(const CString& str, LPCWSTR pszPrefix)
{
    const int nLength = CString::SafeLength(pszPrefix);
    return str.GetLength() >= nLength && str.Left(nLength).CompareNoCase(pszPrefix) == 0;
}

BOOL HasControlChars(const CString& str)
{
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] < kFirstPrintable)
            return TRUE;
    }
    return FALSE;
}

// A scheme of two or more letters before the colon; a drive letter is not one.
BOOL HasOtherScheme(const CString& str)
{
    const int nColon = str.Find(u':');
    // Find gives -1 without a colon and 1 for C:\a.doc, so both fall below 2 and go on to be
    // judged as paths.
    if (nColon < kShortestScheme)
        return FALSE;
    for (int i = 0; i < nColon; ++i) {
        const WCHAR ch = str[i];
        const BOOL bSchemeChar = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                                 (i > 0 && ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.'));
        if (!bSchemeChar)
            return FALSE;
    }
    return TRUE;
}

BOOL IsAbsolutePath(const CString& str)
{
    if (str.GetLength() >= 1 && (str[0] == u'/' || str[0] == u'\\'))
        return TRUE;
    // The separator after the colon is required: C:a.doc depends on the drive's current folder and
    // is not absolute.
    return str.GetLength() >= 3 && str[1] == u':' && (str[2] == u'/' || str[2] == u'\\');
}

} // namespace hyperlink_target

HyperlinkTargetKind ClassifyHyperlinkTarget(const CString& strTarget, CString* pResolved)
{
    using namespace hyperlink_target;
    CString str = strTarget;
    str.Remove(u'"');
    str.Trim();
    *pResolved = str;
    if (str.IsEmpty())
        return HyperlinkTargetKind::None;
    if (HasControlChars(str))
        return HyperlinkTargetKind::Refused;
    if (HasPrefix(str, u"http://") || HasPrefix(str, u"https://"))
        return HyperlinkTargetKind::Web;
    if (HasPrefix(str, u"mailto:"))
        return HyperlinkTargetKind::Mail;
    if (HasPrefix(str, u"file://")) {
        str = str.Mid(7);
        // Only the nine letters of localhost are cut, not the slash, so localhost/home/a.doc
        // leaves /home/a.doc, which is still absolute.
        if (HasPrefix(str, u"localhost/"))
            str = str.Mid(9);
    } else if (HasOtherScheme(str)) {
        return HyperlinkTargetKind::Refused;
    }
    *pResolved = str;
    if (!IsAbsolutePath(str) || !::PathFileExists(str))
        return HyperlinkTargetKind::Refused;
    if (lumora::HasProgramExtension(str) || lumora::IsExecutableFile(str))
        return HyperlinkTargetKind::Refused;
    return HyperlinkTargetKind::LocalDocument;
}
