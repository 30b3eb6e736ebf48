/*
 * Supplies the show that page links act on, through one process-wide site pointer.
 * GetPageLinkShowSite returns the site that was set, or a static record when there is none. That
 * record looks up the prepared show order afresh on each call, and logs the moves and jumps it is
 * asked for.
 */
#include "slides/PageLinks.h"

#include "platform/base/MessageBox.h"
#include "platform/base/ShellOpen.h"
#include "slides/ShowOrderSite.h"

namespace page_links {

CPageLinkShowSite* g_pSite = nullptr;

CShowOrderRecord* PreparedOrder()
{
    // Gives null when the current site is of another class; the callers then report an empty order
    // at position 0.
    return dynamic_cast<CShowOrderRecord*>(GetShowOrderSite());
}

} // namespace page_links

BOOL CPageLinkShowSite::OpenWithDesktop(const CString& strTarget)
{
    return IsDesktopAddress(strTarget) ? OpenAddressWithDesktop(strTarget) : OpenDocumentWithDesktop(strTarget);
}

BOOL CPageLinkShowSite::ConfirmOpenDocument(const CString& strPath)
{
    CString strFormat;
    strFormat.LoadString(IDS_CONFIRM_OPEN_LINKED_DOCUMENT);
    CString strText;
    strText.Format(strFormat.GetString(), strPath.GetString());
    return AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

int CPageLinkShowRecord::GetOrderCount()
{
    CShowOrderRecord* pOrder = page_links::PreparedOrder();
    return pOrder != nullptr ? static_cast<int>(pOrder->m_arrPages.size()) : 0;
}

int CPageLinkShowRecord::GetPosition()
{
    CShowOrderRecord* pOrder = page_links::PreparedOrder();
    return pOrder != nullptr ? pOrder->m_nPosition : 0;
}

void CPageLinkShowRecord::MoveToPosition(int nPosition)
{
    if (CShowOrderRecord* pOrder = page_links::PreparedOrder())
        pOrder->m_nPosition = nPosition;
    m_arrMovedPositions.push_back(nPosition);
}

void CPageLinkShowRecord::JumpToSlide(int nSlide)
{
    m_arrJumpedSlides.push_back(nSlide);
}

CPageLinkShowSite* GetPageLinkShowSite()
{
    static CPageLinkShowRecord s_record;
    return page_links::g_pSite != nullptr ? page_links::g_pSite : &s_record;
}

void SetPageLinkShowSite(CPageLinkShowSite* pSite)
{
    // Just the pointer is kept, so the site must outlive its use or be replaced by null first.
    page_links::g_pSite = pSite;
}
