// What the view, the show and the document commands ask of a container's pages: the object
// under a click, the cursor, object names and counts, the first slide's title.

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "graphics/MediaObj.h"
#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"

namespace rich_text_queries {

constexpr int kCursorLink = 38;
constexpr UINT kHitTestFlags = 0;

// The body as well as the handles: a click inside an object that is not selected hits it.
bool Hits(CDrawableObj* pObject, const POINT& pt)
{
    return pObject->HitTestPoint(&pt, 0) || pObject->HitTestHandles(&pt, kHitTestFlags) != kHitMiss;
}

// A media object answers by its bounds in the view's device pixels, else by its handles.
bool HitsMedia(CDrawableObj* pObject, const POINT& pt)
{
    const auto* pMedia = dynamic_cast<const CMediaObj*>(pObject);
    // False here only means that the object is no media object; HitTestObjectAt tries it again in
    // its second pass.
    if (pMedia == nullptr)
        return false;
    // The conversion overwrites its points, so it works on a copy; the handle test below still
    // needs the page coordinates in pt.
    POINT ptDevice = pt;
    GetObjectViewLink()->PageToDevicePoints(&ptDevice, 1, pMedia->GetPageIndex());
    return pMedia->HitTestDevicePoint(ptDevice) || pObject->HitTestHandles(&pt, kHitTestFlags) != kHitMiss;
}

bool IsControlDown()
{
    // GetKeyState reports a held key in the high bit; the low bit is the toggle state and must not
    // count.
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace rich_text_queries

CPageInfo* CRichTextObj::GetPageLayout(int nPageIndex)
{
    return GetPage(nPageIndex);
}

POINT CRichTextObj::ClientToPage(POINT ptClient) const
{
    // Without a view there is no mapping, and the point is taken as page coordinates already.
    return m_pView != nullptr ? m_pView->ClientToPage(ptClient) : ptClient;
}

// Walks the page twice, from the last object to the first, so that the later of two overlapping
// objects wins within a pass. The whole media pass comes first, so a media object wins over a
// later one that covers it. pnOut, when given, receives -1 on each path.
CDrawableObj* CRichTextObj::HitTestObjectAt(int nPage, POINT ptClient, int* pnOut)
{
    if (pnOut != nullptr)
        *pnOut = -1;
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return nullptr;
    const POINT pt = ClientToPage(ptClient);
    const auto& arrObjects = pPage->GetObjects();
    // Media objects answer before anything drawn over them.
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        if (rich_text_queries::HitsMedia(*it, pt))
            return *it;
    }
    // A geometry board answers with the element hit inside it.
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        if ((*it)->GetTypeId() == kTypeIdGeometryBoard) {
            if (CDrawableObj* pInner = (*it)->FindInnerObjectAt(pt))
                return pInner;
            // A board hit outside its elements does not answer for itself, so the click goes on to
            // the objects before it in the list.
            continue;
        }
        if (rich_text_queries::Hits(*it, pt))
            return *it;
    }
    return nullptr;
}

// The link cursor appears only while Control is held over an object with a hyperlink. The point
// goes into the hit test as it comes, without the conversion that HitTestObjectAt makes.
int CRichTextObj::GetCursorForPoint(POINT point)
{
    if (!rich_text_queries::IsControlDown())
        return kDefaultObjectCursor;
    const CPageInfo* pPage = GetPage(GetCurPageIndex());
    if (pPage == nullptr)
        return kDefaultObjectCursor;
    for (int i = 0; i < pPage->GetAssociationCount(); ++i) {
        const CXAssociateObj* pAssociation = pPage->GetAssociation(i);
        // Other kinds of association are passed over, so an object that has only those keeps the
        // default cursor.
        if (pAssociation->GetKind() != kAssociationHyperlink)
            continue;
        CDrawableObj* pObject = pPage->FindAssociatedObject(pAssociation);
        if (pObject != nullptr && rich_text_queries::Hits(pObject, point))
            return rich_text_queries::kCursorLink;
    }
    return kDefaultObjectCursor;
}

BOOL CRichTextObj::OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM /*lExtra*/)
{
    // In the show a click on a linked object is tested; following the link is the show's.
    if (m_pView != nullptr && m_pView->IsShowRunning()) {
        const CPageInfo* pPage = GetPage(GetCurPageIndex());
        // The two parameters carry x and y as separate values, not the key flags and packed
        // position of the window message.
        const POINT pt = {static_cast<LONG>(wParam), static_cast<LONG>(lParam)};
        for (int i = 0; pPage != nullptr && i < pPage->GetAssociationCount(); ++i) {
            const CXAssociateObj* pAssociation = pPage->GetAssociation(i);
            if (CDrawableObj* pObject = pPage->FindAssociatedObject(pAssociation);
                pObject != nullptr && pAssociation->GetKind() == kAssociationHyperlink)
                (void)rich_text_queries::Hits(pObject, pt);
        }
    }
    return TRUE;
}

// Adds one id and one name per entry, so the two arrays stay parallel if they start out equally
// long. Earlier contents are kept, and a page that does not exist adds nothing. Objects are listed
// from the last to the first.
void CRichTextObj::GetObjectNames(int nPage, CDWordArray* pIds, CStringArray* pNames) const
{
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return;
    const auto& arrObjects = pPage->GetObjects();
    // A geometry board's elements follow its name, each as its caption and its id.
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        CString strName;
        (*it)->GetDisplayName(strName);
        pIds->Add(static_cast<DWORD>((*it)->GetObjectId()));
        pNames->Add(strName);
        const auto* pBoard = dynamic_cast<const CPgCollect*>(*it);
        if (pBoard == nullptr)
            continue;
        for (CPgBase* pElement : pBoard->GetObjects()) {
            CString strCaption;
            pElement->GetImpl()->GetCaption(strCaption);
            CString strEntry;
            // The id keeps elements with equal captions apart: caption A with id 12 is listed as
            // A12.
            strEntry.Format(u"%s%d", static_cast<const WCHAR*>(strCaption), static_cast<int>(pElement->GetObjectId()));
            pIds->Add(static_cast<DWORD>(pElement->GetObjectId()));
            pNames->Add(strEntry);
        }
    }
}

// The map's values are plain numbers stored in the pointer slots, not objects, so a caller must
// cast them back and never dereference or delete them. The return value is the total over all
// pages, in which a board with three elements counts as four.
int CRichTextObj::CountObjectsByType(CMapWordToOb* pCounts) const
{
    pCounts->RemoveAll();
    int nCounted = 0;
    auto count = [&](WORD wTypeId) {
        CObject* pCount = nullptr;
        // For a type not met before pCount stays null, which reads as 0, so the first object
        // stores 1.
        pCounts->Lookup(wTypeId, pCount);
        pCounts->SetAt(wTypeId, reinterpret_cast<CObject*>(reinterpret_cast<UINT_PTR>(pCount) + 1));
        ++nCounted;
    };
    // A geometry board's elements count under their own kinds as well.
    for (const auto& pPage : m_arrPages) {
        const auto& arrObjects = pPage->GetObjects();
        for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
            count((*it)->GetTypeId());
            if (const auto* pBoard = dynamic_cast<const CPgCollect*>(*it)) {
                for (CPgBase* pElement : pBoard->GetObjects())
                    count(static_cast<WORD>(pElement->GetImpl()->GetTypeId()));
            }
        }
    }
    return nCounted;
}

int CRichTextObj::GetFirstSlideTitle(WCHAR* pszOut, int nCapacity) const
{
    if (pszOut == nullptr || nCapacity <= 0)
        return 0;
    // Clears the whole buffer before the page is looked up, so a container without pages or a
    // slide without a title leaves an empty string.
    for (int i = 0; i < nCapacity; ++i)
        pszOut[i] = 0;
    const CPageInfo* pPage = GetPage(0);
    if (pPage == nullptr)
        return 0;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        const auto* pText = dynamic_cast<const CPagePlaceholderText*>(pObject);
        // Both the type id and the class must fit before the placeholder kind is asked. The first
        // title in list order is taken, even if its text is empty.
        if (pObject->GetTypeId() == kTypeIdTextPlaceholder && pText != nullptr &&
            pText->GetPlaceholderKind() == kPlaceholderTitle)
            return pText->CopyText(pszOut, nCapacity);
    }
    return 0;
}

// Calls back for the objects of the current page, from the last to the first, until the callback
// returns 0. The result is that of the last call, so 0 means either that the callback stopped the
// walk or that there was nothing to visit.
int EnumCurrentPageObjects(ENUMPAGEOBJECTPROC pfnCallback, void* pUser, CRichTextObj* pContainer)
{
    if (pfnCallback == nullptr || pContainer == nullptr)
        return 0;
    const CPageInfo* pPage = pContainer->GetPage(pContainer->GetCurPageIndex());
    if (pPage == nullptr)
        return 0;
    int nResult = 0;
    const auto& arrObjects = pPage->GetObjects();
    for (auto it = arrObjects.rbegin(); it != arrObjects.rend(); ++it) {
        CString strName;
        (*it)->GetDisplayName(strName);
        // The name belongs to strName, which ends with this round of the loop; a callback that
        // wants to keep it has to copy the text.
        nResult = pfnCallback(strName.GetString(), *it, strName.GetString(), pUser);
        if (nResult == 0)
            break;
    }
    return nResult;
}

// A missing container gives -1, which is not a valid page index.
int FindPageIndexById(const CRichTextObj* pContainer, LONG nPageId)
{
    return pContainer != nullptr ? pContainer->FindPageById(nPageId) : -1;
}
