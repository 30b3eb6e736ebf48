// The container's slide show settings: the slide entries of its custom-show list, kept in
// step with the pages, and the show order a show starts from.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/base/String.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "slides/ShowOrderSite.h"
#include "slides/ShowSettingsStrings.h"

namespace rich_text_show {

// The entry nearest to the page: the smallest difference, the earlier one on a tie.
int FindNearestEntry(const std::vector<int>& arrPages, int nPage)
{
    // An empty order also yields 0, so a caller that needs a real entry has to test for emptiness
    // first, as PrepareShowOrder does.
    int nBest = 0;
    long long nBestDistance = -1;
    for (size_t i = 0; i < arrPages.size(); ++i) {
        // Widened before the subtraction, so two ints far apart cannot overflow. With entries {2,
        // 6} and page 4 both distances are 2, and the strict comparison below keeps entry 0.
        const long long nDistance = std::llabs(static_cast<long long>(arrPages[i]) - nPage);
        if (nBestDistance < 0 || nDistance < nBestDistance) {
            nBest = static_cast<int>(i);
            nBestDistance = nDistance;
        }
        if (nDistance == 0)
            break;
    }
    return nBest;
}

} // namespace rich_text_show

// Refreshes the slide entries on each call, so the caller sees the ids and titles of the pages as
// they are now. The pointer leads to a member of the container, which keeps ownership.
CShowSettings* CRichTextObj::GetShowSettings()
{
    RefreshShowSlideEntries();
    return &m_showSettings;
}

// Rebuilds the entries from nothing, so entry i stands for page i and whatever the list held
// before is dropped. Without a list there is nothing to keep in step.
void CRichTextObj::RefreshShowSlideEntries()
{
    CCustomShowList* pList = m_showSettings.pList.get();
    if (pList == nullptr)
        return;
    pList->m_arrSlides.assign(static_cast<size_t>(GetPageCount()), SLIDEINFO());
    for (int i = 0; i < GetPageCount(); ++i) {
        SLIDEINFO& slide = pList->m_arrSlides[static_cast<size_t>(i)];
        slide.nSlideId = GetPage(i)->GetPageId();
        const CString strTitle = GetShowSlideTitle(i).Left(kSlideTitleMaxChars);
        SetShowName(slide.szTitle, strTitle.GetString());
    }
    // Runs last, because the entries have their page ids only after the loop.
    pList->MarkMissingSlides();
}

CString CRichTextObj::GetShowSlideTitle(int nPage) const
{
    CString strTitle;
    for (CDrawableObj* pObject : GetPage(nPage)->GetObjects()) {
        const auto* pText = dynamic_cast<const CPagePlaceholderText*>(pObject);
        if (pObject->GetTypeId() != kTypeIdTextPlaceholder || pText == nullptr ||
            pText->GetPlaceholderKind() != kPlaceholderTitle)
            continue;
        WCHAR szText[kShowNameUnits] = {};
        pText->CopyText(szText, kShowNameUnits);
        strTitle = szText;
        strTitle.Trim();
        // The first title placeholder decides even when its text is blank: the search ends and the
        // numbered title takes over, with number 1 for page 0.
        break;
    }
    if (strTitle.IsEmpty())
        strTitle.Format(IDS_SLIDE_TITLE_NUMBERED, nPage + 1);
    return strTitle;
}

// Returns zero-based page indexes for a range, a custom show or, failing both, the whole
// container.
std::vector<int> CRichTextObj::BuildShowOrder()
{
    const CShowSettings& settings = m_showSettings;
    std::vector<int> arrPages;
    if (settings.nSlides == kShowSlidesRange) {
        // Only the pages that exist: a range typed far past the end must not grow the order.
        const LONG nFirst = std::max<LONG>(settings.nFrom - 1, 0);
        // The settings count pages from 1. From 3 to 5 in a container of 4 pages gives nFirst 2
        // and nLast 3, so pages 2 and 3; a range that ends before it starts gives an empty order.
        const LONG nLast = std::min<LONG>(settings.nTo - 1, GetPageCount() - 1);
        for (LONG nPage = nFirst; nPage <= nLast; ++nPage)
            arrPages.push_back(static_cast<int>(nPage));
        return arrPages;
    }
    const SCUSTOMSHOWINFO* pShow = nullptr;
    if (settings.nSlides == kShowSlidesCustom && settings.pList != nullptr)
        pShow = settings.pList->FindShow(settings.pList->m_nSelectedNumber);
    // A custom show that is not found falls through to all pages. One that is found returns from
    // here even if none of its ids has a page any more, which leaves the order empty.
    if (pShow != nullptr) {
        for (LONG nId : pShow->arrSlideIds) {
            const int nPage = FindPageIndexById(this, nId);
            if (nPage >= 0)
                arrPages.push_back(nPage);
        }
        return arrPages;
    }
    for (int i = 0; i < GetPageCount(); ++i)
        arrPages.push_back(i);
    return arrPages;
}

void CRichTextObj::PrepareShowOrder(int nStartPage, int nMode)
{
    CShowOrderSite* pSite = GetShowOrderSite();
    pSite->SetPenColours(m_showSettings.crPen);
    pSite->SetLoop(m_showSettings.nLoop);
    pSite->SetAnimationsOn(m_showSettings.nNoAnimation == 0 ? TRUE : FALSE);
    std::vector<int> arrPages;
    int nPosition = 0;
    if (nMode == kShowOrderStartPageOnly) {
        arrPages.push_back(nStartPage);
    } else {
        arrPages = BuildShowOrder();
        // The position is an index into the order, not a page. With the order {2, 3, 7} and start
        // page 6 the distances are 4, 3 and 1, so the show starts at position 2.
        if (nMode == kShowOrderFromNearest && !arrPages.empty())
            nPosition = rich_text_show::FindNearestEntry(arrPages, nStartPage);
    }
    pSite->SetOrder(arrPages);
    pSite->SetPosition(nPosition);
    pSite->RemoveInvalid(GetPageCount());
}
