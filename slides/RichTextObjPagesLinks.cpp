// The page's hyperlinks during the show: whole objects that carry a link, and the links in
// their texts. A link leaves the program only for a web or mail address, or for a local
// document the user agrees to open; programs and scripts never start.

#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "slides/PageLinks.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/HyperlinkTarget.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"

namespace rich_text_pages_links {

constexpr char16_t kHyperlinkKey[] = u"HYPERLINK";
constexpr char16_t kPlaceSwitch[] = u"\\L";
constexpr char16_t kObjectIdPrefix[] = u"OBJID";
constexpr int kObjectIdPrefixLength = 5;

CString Unquoted(CString str)
{
    str.Remove(u'"');
    return str;
}

// The decimal number after "OBJID"; FALSE when the rest is none or does not fit.
BOOL ParseObjectId(const CString& strPlace, LONG* pId)
{
    if (strPlace.GetLength() <= kObjectIdPrefixLength || strPlace.Left(kObjectIdPrefixLength) != kObjectIdPrefix)
        return FALSE;
    long long nId = 0;
    for (int i = kObjectIdPrefixLength; i < strPlace.GetLength(); ++i) {
        const WCHAR ch = strPlace[i];
        if (ch < u'0' || ch > u'9')
            return FALSE;
        nId = nId * 10 + (ch - u'0');
        if (nId > 0x7FFFFFFF)
            return FALSE;
    }
    *pId = static_cast<LONG>(nId);
    return TRUE;
}

// The position a place name takes in the show order; FALSE for any other name.
BOOL PlacePosition(const CString& strPlace, int nPosition, int nOrderCount, int* pTarget)
{
    if (strPlace == u"PREVPAGE")
        *pTarget = nPosition - 1;
    else if (strPlace == u"NEXTPAGE")
        *pTarget = nPosition + 1;
    else if (strPlace == u"FIRSTPAGE")
        *pTarget = 0;
    else if (strPlace == u"LASTPAGE")
        *pTarget = nOrderCount - 1;
    else
        return FALSE;
    return TRUE;
}

// The editable text behind the object's edit record, if it is one.
CTextEditObj* EditableTextOf(CDrawableObj* pObject)
{
    CTextState* pState = nullptr;
    if (pObject->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) == 0 || pState == nullptr)
        return nullptr;
    CTextObj* pText = pState->GetOwner();
    if (pText == nullptr || (pText->GetTypeId() != kTypeIdTextEdit && pText->GetTypeId() != kTypeIdXTextEdit))
        return nullptr;
    return dynamic_cast<CTextEditObj*>(pText);
}

} // namespace rich_text_pages_links

BOOL CRichTextObj::IsPointOnObject(CDrawableObj* pObject, POINT ptView) const
{
    const POINT ptPage = m_pView != nullptr ? m_pView->ClientToPage(ptView) : ptView;
    const RECT& rc = pObject->GetBoundsRect();
    return ptPage.x >= rc.left && ptPage.x < rc.right && ptPage.y >= rc.top && ptPage.y < rc.bottom ? TRUE : FALSE;
}

BOOL CRichTextObj::HitTestHyperlink(int nPage, POINT* pPoint)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr || pPoint == nullptr)
        return FALSE;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (pPage->FindObjectHyperlink(pObject) != nullptr && IsPointOnObject(pObject, *pPoint))
            return TRUE;
        CTextEditObj* pText = rich_text_pages_links::EditableTextOf(pObject);
        if (pText != nullptr && pText->IsHyperlinkAtPoint(*pPoint))
            return TRUE;
    }
    return FALSE;
}

BOOL CRichTextObj::FollowHyperlink(int nPage, POINT* pPoint)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr || pPoint == nullptr)
        return FALSE;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        const SXOBJECTHYPERLINK* pLink = pPage->FindObjectHyperlink(pObject);
        if (pLink != nullptr && IsPointOnObject(pObject, *pPoint))
            return FollowLinkCode(pLink->szLink);
        CTextEditObj* pText = rich_text_pages_links::EditableTextOf(pObject);
        if (pText != nullptr && pText->IsHyperlinkAtPoint(*pPoint))
            return pText->FollowHyperlinkAtPoint(*pPoint);
    }
    return FALSE;
}

BOOL CRichTextObj::FollowLinkCode(const WCHAR* pszCode)
{
    using namespace rich_text_pages_links;
    CFieldCodeParser parser;
    parser.Parse(pszCode);
    CString strTarget;
    if (!parser.LookupSwitch(kHyperlinkKey, strTarget))
        return FALSE;
    CPageLinkShowSite* pShow = GetPageLinkShowSite();
    if (!Unquoted(strTarget).IsEmpty()) {
        OpenLinkTarget(strTarget);
        return TRUE;
    }
    CString strPlace;
    if (!parser.LookupSwitch(kPlaceSwitch, strPlace) || Unquoted(strPlace).IsEmpty())
        return FALSE;
    strPlace = Unquoted(strPlace);
    LONG nNumber = 0;
    if (ParseObjectId(strPlace, &nNumber)) {
        const int nSlide = FindLinkedSlide(nNumber);
        if (nSlide >= 0)
            pShow->JumpToSlide(nSlide);
        return TRUE;
    }
    const int nPosition = pShow->GetPosition();
    const int nOrderCount = pShow->GetOrderCount();
    int nTarget = 0;
    // One step past the last entry ends the show; there is nothing before the first entry
    // or further on.
    if (!PlacePosition(strPlace, nPosition, nOrderCount, &nTarget) || nTarget == nPosition || nTarget < 0 ||
        nTarget > nOrderCount)
        return TRUE;
    pShow->MoveToPosition(nTarget);
    return TRUE;
}

void CRichTextObj::OpenLinkTarget(const CString& strTarget)
{
    CPageLinkShowSite* pShow = GetPageLinkShowSite();
    CString strResolved;
    switch (ClassifyHyperlinkTarget(strTarget, &strResolved)) {
    case HyperlinkTargetKind::Web:
    case HyperlinkTargetKind::Mail:
        pShow->OpenWithDesktop(strResolved);
        break;
    case HyperlinkTargetKind::LocalDocument:
        if (pShow->ConfirmOpenDocument(strResolved))
            pShow->OpenWithDesktop(strResolved);
        break;
    case HyperlinkTargetKind::Refused:
    case HyperlinkTargetKind::None:
        break;
    }
}

int CRichTextObj::FindLinkedSlide(LONG nNumber)
{
    auto* pObject = dynamic_cast<CDrawableObj*>(FindObjectById(nNumber));
    if (pObject != nullptr && pObject != this)
        return pObject->GetPageIndex();
    return FindPageById(nNumber);
}
