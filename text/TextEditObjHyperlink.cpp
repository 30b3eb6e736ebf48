// Hyperlinks of editable texts during the slide show: finding the field under a point and
// following its target. Web and mail addresses go to the desktop as one argument; a local
// document opens only after the user agrees; programs and scripts never open.

#include "text/TextEditObj.h"

#include "framework/UnitMapper.h"
#include "text/FieldInfo.h"
#include "text/HyperlinkTarget.h"
#include "text/TextDocSite.h"
#include "text/TextShowSite.h"

namespace text_hyperlink {

constexpr char16_t kHyperlinkKey[] = u"HYPERLINK";
// The doubled backslash is C escaping, so the switch looked up is a single backslash followed by
// L.
constexpr char16_t kPlaceSwitch[] = u"\\L";
constexpr char16_t kObjectIdPrefix[] = u"OBJID";

struct PLACENAME {
    const char16_t* pszName;
    ShowPlace place;
};
constexpr PLACENAME kPlaces[] = {{u"PREVPAGE", ShowPlace::PreviousSlide},
                                 {u"NEXTPAGE", ShowPlace::NextSlide},
                                 {u"FIRSTPAGE", ShowPlace::FirstSlide},
                                 {u"LASTPAGE", ShowPlace::LastSlide}};

// Quotes go first, wherever they stand, so that blanks just inside them are trimmed as well: a
// quoted " NEXTPAGE " becomes NEXTPAGE.
CString Unquoted(CString str)
{
    str.Remove(u'"');
    str.Trim();
    return str;
}

// A decimal object id after "OBJID"; FALSE when the rest is not one.
BOOL ParseObjectId(const CString& strPlace, LONG* pId)
{
    const int nPrefix = CString::SafeLength(kObjectIdPrefix);
    // The length test demands at least one character after the prefix, so a bare OBJID is no id.
    if (strPlace.GetLength() <= nPrefix || strPlace.Left(nPrefix).CompareNoCase(kObjectIdPrefix) != 0)
        return FALSE;
    long long nId = 0;
    for (int i = nPrefix; i < strPlace.GetLength(); ++i) {
        const WCHAR ch = strPlace[i];
        // The bound is tested before the multiplication. The largest value let through, 214748364,
        // can grow to 2147483649 at most, which a long long holds and the test after the loop
        // rejects.
        if (ch < u'0' || ch > u'9' || nId > 0x7FFFFFFF / 10)
            return FALSE;
        nId = nId * 10 + (ch - u'0');
    }
    if (nId > 0x7FFFFFFF)
        return FALSE;
    *pId = static_cast<LONG>(nId);
    return TRUE;
}

} // namespace text_hyperlink

// Brings the point from client to page coordinates, and on to logical units when the view has a
// mapper, before asking for row and character. Null means there is nothing to follow.
CFieldInfoEx* CTextEditObj::FindHyperlinkAtViewPoint(POINT pt)
{
    if (!GetTextShowSite()->IsShowRunning() || GetRowCount() == 0)
        return nullptr;
    CTextViewSite* pView = GetTextViewSite();
    POINT ptPage = pView->ClientToPage(pt);
    if (CUnitMapper* pMapper = pView->GetUnitMapper())
        pMapper->DeviceToLogicalPoints(&ptPage, 1);
    BOOL bRowStart = FALSE;
    const int nPos = CharIndexFromPoint(GetRowFromPoint(ptPage), ptPage, &bRowStart);
    CFieldInfoEx* pField = FindHyperlinkAt(nPos);
    CString strUnused;
    // The field found may be of another kind; only one whose code has the hyperlink key counts.
    // The looked-up value is dropped here and read again when the link is followed.
    if (pField == nullptr || !pField->GetParser().LookupSwitch(text_hyperlink::kHyperlinkKey, strUnused))
        return nullptr;
    return pField;
}

BOOL CTextEditObj::IsHyperlinkAtPoint(POINT pt)
{
    return FindHyperlinkAtViewPoint(pt) != nullptr;
}

BOOL CTextEditObj::FollowHyperlinkAtPoint(POINT pt)
{
    CFieldInfoEx* pField = FindHyperlinkAtViewPoint(pt);
    if (pField == nullptr)
        return FALSE;
    CTextShowSite* pShow = GetTextShowSite();
    const CFieldCodeParser& parser = pField->GetParser();
    CString strTarget;
    parser.LookupSwitch(text_hyperlink::kHyperlinkKey, strTarget);
    CString strResolved;
    switch (ClassifyHyperlinkTarget(strTarget, &strResolved)) {
    case HyperlinkTargetKind::Web:
    case HyperlinkTargetKind::Mail:
        return pShow->OpenWithDesktop(strResolved);
    case HyperlinkTargetKind::LocalDocument:
        // The document is opened only when the confirmation returns nonzero; declining makes the
        // whole call return FALSE.
        return pShow->ConfirmOpenDocument(strResolved) && pShow->OpenWithDesktop(strResolved);
    case HyperlinkTargetKind::Refused:
        return FALSE;
    // Only a field without a target goes on to the place switch. A refused target has returned
    // already, so it can't fall back to a slide jump.
    case HyperlinkTargetKind::None:
        break;
    }
    CString strPlace;
    if (!parser.LookupSwitch(text_hyperlink::kPlaceSwitch, strPlace))
        return FALSE;
    strPlace = text_hyperlink::Unquoted(strPlace);
    LONG nObjectId = 0;
    // The object form is tried before the fixed names: OBJID12 goes to the slide of object 12,
    // while OBJID12x fails the parse, matches no name and ends in FALSE.
    if (text_hyperlink::ParseObjectId(strPlace, &nObjectId))
        return pShow->GoToSlideOfObject(nObjectId);
    for (const text_hyperlink::PLACENAME& name : text_hyperlink::kPlaces) {
        if (strPlace.CompareNoCase(name.pszName) == 0) {
            pShow->GoToPlace(name.place);
            return TRUE;
        }
    }
    return FALSE;
}
