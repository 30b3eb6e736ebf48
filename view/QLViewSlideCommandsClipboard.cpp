// Slides and master pairs through the clipboard: Copy, Cut and Paste of whole pages in the
// slide sorter and in the page list.

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/IntArray.h"
#include "platform/base/Memory.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/OleDataSource.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePagePayload.h"
#include "view/ClipboardFormats.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace qlview_slide_clipboard {

// Copy, Cut and Paste all start here and take null as nothing to do. The view's container must
// have the kind the document currently shows, so a view and document that disagree are turned
// away, and of the five kinds only slides and slide masters pass.
CRichTextObj* PagesContainer(CQLView* pView)
{
    CQLDoc* pDoc = pView->GetQLDocument();
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (pDoc == nullptr || pContainer == nullptr || pContainer->GetKind() != pDoc->GetCurrentKind())
        return nullptr;
    const int nKind = pContainer->GetKind();
    return nKind == kContainerSlides || nKind == kContainerSlideMasters ? pContainer : nullptr;
}

// A master page brings the other page of its pair.
std::vector<int> CompletePairs(const std::vector<int>& arrPages, int nPageCount)
{
    std::vector<int> arrPairs;
    for (int nPage : arrPages) {
        // A pair is an even page and the odd one after it, so taking off the remainder gives the
        // pair's first page. Pages {3, 5} of 6 become 2, 3, 4, 5; page 4 of 5 brings only itself,
        // because page 5 does not exist.
        const int nFirst = nPage - nPage % 2;
        for (int nMember : {nFirst, nFirst + 1}) {
            if (nMember < nPageCount)
                arrPairs.push_back(nMember);
        }
    }
    // When both pages of a pair were selected, each was added twice. The sort must come first,
    // since unique drops only neighbouring duplicates.
    std::sort(arrPairs.begin(), arrPairs.end());
    arrPairs.erase(std::unique(arrPairs.begin(), arrPairs.end()), arrPairs.end());
    return arrPairs;
}

// Copies the clipboard block into a vector, so the handle is unlocked and freed before the caller
// parses anything. A zero format, missing data or a failed lock all give an empty vector.
std::vector<BYTE> ReadBlock(COleDataObject& data, UINT nFormat)
{
    std::vector<BYTE> arrBytes;
    HGLOBAL hBlock = nFormat != 0 ? data.GetGlobalData(nFormat) : nullptr;
    if (hBlock == nullptr)
        return arrBytes;
    if (const auto* pBytes = static_cast<const BYTE*>(::GlobalLock(hBlock))) {
        arrBytes.assign(pBytes, pBytes + ::GlobalSize(hBlock));
        ::GlobalUnlock(hBlock);
    }
    ::GlobalFree(hBlock);
    return arrBytes;
}

} // namespace qlview_slide_clipboard

void CQLView::OnCopyPages()
{
    CopySelectedPages();
}

// TRUE means the pages reached the clipboard, and OnCutPages deletes only on that answer. Outside
// the sorter the page list must have the focus; otherwise the command does nothing.
BOOL CQLView::CopySelectedPages()
{
    using namespace qlview_slide_clipboard;
    CRichTextObj* pContainer = PagesContainer(this);
    if (pContainer == nullptr || (GetViewMode() != kPageViewModeBrowse && !IsPageListFocusedInFrame()))
        return FALSE;
    std::vector<int> arrPages = GetSelectedPages();
    const BOOL bMasters = pContainer->GetKind() == kContainerSlideMasters;
    if (bMasters)
        arrPages = CompletePairs(arrPages, pContainer->GetPageCount());
    const UINT nFormat = bMasters ? g_cfMasterPage : g_cfSlidePage;
    if (arrPages.empty() || nFormat == 0)
        return FALSE;
    HGLOBAL hBlock = CSlidePagePayload::Write(pContainer, arrPages);
    if (hBlock == nullptr)
        return FALSE;
    COleDataSource source;
    source.CacheGlobalData(nFormat, hBlock);
    return source.SetClipboard(m_hWnd);
}

void CQLView::OnCutPages()
{
    CRichTextObj* pContainer = qlview_slide_clipboard::PagesContainer(this);
    // Pages that did not reach the clipboard stay where they are.
    if (pContainer == nullptr || !CopySelectedPages())
        return;
    // The delete commands read the selection again themselves. They refuse to remove the last
    // slide or the last master pair, so cutting that one leaves it in place with a copy on the
    // clipboard.
    if (pContainer->GetKind() == kContainerSlideMasters)
        OnDeleteMasterPairs();
    else
        OnDeleteSlides();
    pContainer->GetBackgroundCache().Invalidate();
}

void CQLView::OnPastePages()
{
    using namespace qlview_slide_clipboard;
    COleDataObject data;
    if (!data.AttachClipboard(m_hWnd))
        return;
    CRichTextObj* pContainer = PagesContainer(this);
    if (pContainer == nullptr)
        return;
    int nBase = 0;
    if (GetViewMode() == kPageViewModeBrowse) {
        nBase = GetCurrentPageIndex();
    } else if (IsPageListFocusedInFrame()) {
        nBase = GetFocusedListPage();
    } else {
        return;
    }
    // A selection outranks the current or focused page found above; its last entry becomes the
    // base.
    const std::vector<int> arrSelected = GetSelectedPages();
    if (!arrSelected.empty())
        nBase = arrSelected.back();
    // The kind sets both the format looked for and the insertion rule. With base 3 slides go in at
    // 4. A master pair must start on an even index: base 3 gives 4, while base 2 stays 2, ahead of
    // that pair.
    const BOOL bMasters = pContainer->GetKind() == kContainerSlideMasters;
    const UINT nFormat = bMasters ? g_cfMasterPage : g_cfSlidePage;
    if (nFormat == 0 || !data.IsDataAvailable(nFormat))
        return;
    // Slides go after the base; master pairs at the base rounded up to a pair's start.
    const int nInsertAt = bMasters ? (nBase + 1) & ~1 : nBase + 1;
    const std::vector<BYTE> arrBlock = ReadBlock(data, nFormat);
    CSlidePagePayload payload;
    if (!payload.Read(arrBlock.data(), arrBlock.size(), pContainer))
        return;
    // Paste answers with the index of the last pasted page, negative on failure. The background
    // cache is dropped in either case, before the result is looked at.
    const int nLast = payload.Paste(pContainer, nInsertAt);
    pContainer->GetBackgroundCache().Invalidate();
    if (nLast < 0)
        return;
    FinishPaste(std::clamp(nInsertAt, 0, nLast), nLast);
}

// Both ends of the range are pasted pages, and the last one becomes the current page.
void CQLView::FinishPaste(int nFirst, int nLast)
{
    m_selectTool.DeselectAll();
    // The page list and the sorter are laid out again first; the sorter then selects every
    // pasted page.
    SendMessage(kMsgBriefPaneRelayout, 0, nLast);
    if (m_pPageContainer != nullptr)
        m_pPageContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nLast), 0);
    if (GetViewMode() == kPageViewModeBrowse) {
        CIntArray arrPasted;
        for (int i = nFirst; i <= nLast; ++i)
            arrPasted.Add(i);
        m_pageBrowse.SetSelectionByIndex(&arrPasted, nLast);
    }
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}
